// The switch between the two programs as the user meets it: the built lkmn
// runs in a pseudo-terminal on a label file of 1000 labels, and each
// iteration presses P and waits for the printing program's first full
// screen, then presses Return and waits for the label manager's record
// screen again. Whole processes: exec, terminal set-up, the state read,
// files opened, the screen drawn.
//
// A program's first screen after the switch is one full repaint: a clear,
// then every row. Its end is recognised by the last row's text of the
// record menu ("Quit this menu") on the manager's side and by the print
// menu's "Setup" key caption (row 24, the last row with text but one) on
// the printing program's.
//
// Keys are sent once the screen before them has settled: the programs drop
// keys typed ahead of their prompts.
//
// Counters: to_lkpt_ms and to_lkmn_ms per switch (target under 50 ms each),
// process_start_ms the start and end of "lkpt --version" measured in the
// same run as the floor for any switch, and the ratios to it; lkpt_peak_kb
// the printing program's peak resident size (target under 16384 kB).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "console/system.h"
#include "labeldata/label_file.h"
#include "platform/printer.h"
#include "platform/program_switch.h"
#include "platform/scripted_terminal.h"

namespace qs {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kClear = "\x1b[2J";
constexpr const char* kRecordSideMarker = "Quit this menu";
constexpr const char* kPrintSideMarker = "Setup";
constexpr int kLabels = 1000;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

class PtyProgram {
 public:
  PtyProgram(const std::string& program, const std::string& dir) {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    pid_ = ::forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      if (::chdir(dir.c_str()) != 0) ::_exit(127);
      ::setenv("TERM", "xterm-256color", 1);
      ::setenv("LC_ALL", "C.UTF-8", 1);
      ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~PtyProgram() {
    ::kill(pid_, SIGTERM);
    Drain(std::chrono::milliseconds(200));
    ::waitpid(pid_, nullptr, 0);
    ::close(master_);
  }
  void Send(const std::string& keys) {
    if (::write(master_, keys.data(), keys.size()) < 0) std::abort();
  }
  // Reads until `marker` stands after a clear in the output since `from`.
  // False after the time limit.
  bool WaitRepaint(size_t from, const char* marker) {
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < deadline) {
      const size_t clear = out_.find(kClear, from);
      if (clear != std::string::npos && out_.find(marker, clear) != std::string::npos)
        return true;
      ReadSome(50);
    }
    return false;
  }
  // Reads until nothing arrives for `quiet`.
  void Drain(std::chrono::milliseconds quiet) {
    while (ReadSome(static_cast<int>(quiet.count()))) {
    }
  }
  size_t size() const { return out_.size(); }
  std::string tail() const { return out_.size() > 3000 ? out_.substr(out_.size() - 3000) : out_; }
  pid_t pid() const { return pid_; }

 private:
  bool ReadSome(int timeout_ms) {
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, timeout_ms) <= 0) return false;
    char buf[8192];
    const ssize_t n = ::read(master_, buf, sizeof buf);
    if (n <= 0) return false;
    out_.append(buf, static_cast<size_t>(n));
    return true;
  }
  int master_ = -1;
  pid_t pid_ = -1;
  std::string out_;
};

long PeakResidentKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

double ProcessStartMs(const std::string& lkpt) {
  const auto start = Clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::execl(lkpt.c_str(), lkpt.c_str(), "--version", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::waitpid(pid, nullptr, 0);
  return Ms(Clock::now() - start);
}

void BM_HandOverRoundTrip(benchmark::State& state) {
  const std::string bin = OwnProgramDirectory();
  BenchDrive drive("/tmp/qs-handover-bench-XXXXXX");
  const std::string run_dir = drive.dir + "/run";
  std::filesystem::create_directories(run_dir);
  std::filesystem::copy_file(bin + "/LKSHELPF.TTT", run_dir + "/LKSHELPF.TTT");
  {
    ScriptedTerminal term;
    MemoryPrinter printer;
    System sys(term, printer, kManagerWorkBufferBytes, TrapKind::kManager);
    WriteLargeLabelFile(sys, "B:BENCH.LKF", kLabels, 0, [](int i) {
      LabelRecord r;
      r.SetField(1, "LABEL " + std::to_string(100000 + i));
      return r;
    });
    sys.CloseAll();
  }

  PtyProgram lkmn(bin + "/lkmn", run_dir);
  // Title page, start menu, file menu, F, the name: the record screen.
  for (const char* key : {"\r", "\r", "F"}) {
    lkmn.Drain(std::chrono::milliseconds(150));
    lkmn.Send(key);
  }
  lkmn.Drain(std::chrono::milliseconds(150));
  lkmn.Send("B:BENCH\r");
  lkmn.Drain(std::chrono::milliseconds(300));

  double to_lkpt = 0, to_lkmn = 0;
  long peak_kb = 0;
  // A program throws away keys typed before it waits (its flush runs while
  // its first screen goes out): each key waits this long, untimed, after
  // the screen it answers.
  const auto settle = std::chrono::milliseconds(20);
  for (auto _ : state) {
    lkmn.Drain(settle);
    size_t from = lkmn.size();
    auto start = Clock::now();
    lkmn.Send("P");
    if (!lkmn.WaitRepaint(from, kPrintSideMarker)) {
      if (std::getenv("QS_BENCH_DEBUG")) std::fprintf(stderr, "%s\n", lkmn.tail().c_str());
      state.SkipWithError("the printing program's screen did not come");
      break;
    }
    const double a = Ms(Clock::now() - start);
    peak_kb = std::max(peak_kb, PeakResidentKb(lkmn.pid()));
    lkmn.Drain(settle);
    from = lkmn.size();
    start = Clock::now();
    lkmn.Send("\r");
    if (!lkmn.WaitRepaint(from, kRecordSideMarker)) {
      state.SkipWithError("the record screen did not come back");
      break;
    }
    const double b = Ms(Clock::now() - start);
    state.SetIterationTime((a + b) / 1000.0);
    to_lkpt += a;
    to_lkmn += b;
  }
  double floor_ms = 0;
  for (int i = 0; i < 10; ++i) floor_ms += ProcessStartMs(bin + "/lkpt") / 10;
  const double n = static_cast<double>(state.iterations());
  state.counters["to_lkpt_ms"] = to_lkpt / n;
  state.counters["to_lkmn_ms"] = to_lkmn / n;
  state.counters["process_start_ms"] = floor_ms;
  state.counters["to_lkpt_vs_start"] = to_lkpt / n / floor_ms;
  state.counters["to_lkmn_vs_start"] = to_lkmn / n / floor_ms;
  state.counters["lkpt_peak_kb"] = static_cast<double>(peak_kb);
}
BENCHMARK(BM_HandOverRoundTrip)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qs

BENCHMARK_MAIN();
