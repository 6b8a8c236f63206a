// Printing all labels of a 100,000-label file on a 3-across form to a
// printer file through the printing program's real print run, against a
// baseline measured in the same run: `cat` as a whole process writing the
// same bytes from one file to another, timed by the wall clock from its
// fork to its end. The print run is timed by the wall clock too. Counters:
// print_ms, cat_ms, ratio (print / cat; target at most 3), polls (the
// looks for a waiting key, each a poll system call on a terminal's input)
// and max_poll_gap_ms (the longest time a key could wait unseen; target at
// most 40). max_rss_kb is the process's peak resident size.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "bench_support.h"
#include "whole_process.h"
#include "console/system.h"
#include "platform/printer_destinations.h"
#include "platform/scripted_terminal.h"
#include "printing/form_description.h"
#include "printing/label_source.h"
#include "printing/print_run.h"

namespace qs {
namespace {

constexpr int kLabels = 100000;

// The scripted keys, but every look for a waiting key costs what it costs
// on a terminal: a poll of an input descriptor (an empty pipe's here).
class PollingTerminal : public ScriptedTerminal {
 public:
  PollingTerminal() {
    if (::pipe(pipe_) != 0) pipe_[0] = pipe_[1] = -1;
  }
  ~PollingTerminal() override {
    ::close(pipe_[0]);
    ::close(pipe_[1]);
  }
  std::optional<std::string> PollKey() override {
    pollfd p{pipe_[0], POLLIN, 0};
    ::poll(&p, 1, 0);
    const auto now = std::chrono::steady_clock::now();
    if (polls > 0) max_gap = std::max(max_gap, now - last_);
    last_ = now;
    ++polls;
    return ScriptedTerminal::PollKey();
  }
  int64_t polls = 0;
  std::chrono::steady_clock::duration max_gap{};

 private:
  int pipe_[2];
  std::chrono::steady_clock::time_point last_;
};

struct PrintFixture {
  PrintFixture()
      : drive("/tmp/qs-print-bench-XXXXXX"),
        out_path(drive.dir + "/printer.prn"),
        printer(out_path),
        sys(term, printer, kPrintingWorkBufferBytes, TrapKind::kPrinting),
        prog(sys) {
    WriteLargeLabelFile(sys, "B:PRINT.LKF", kLabels, 0, PrintBenchLabel);
    prog.settings.FormNumber = 3;
    prog.FormDescription = ThreeAcrossForm();
  }
  // One print run of all labels, once, into a fresh printer file.
  // Returns its wall seconds; the polls and the longest gap between two
  // are those of this run.
  double PrintAll() {
    std::filesystem::remove(out_path);
    term.Keys({"1", "\r", "\r", "\r"});
    term.polls = 0;
    term.max_gap = {};
    const auto t0 = std::chrono::steady_clock::now();
    PrintLabels(prog, kAllScope);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  BenchDrive drive;
  std::string out_path;
  PollingTerminal term;
  FilePrinter printer;
  System sys;
  PrintProgram prog;
};

PrintFixture& Fixture() {
  static PrintFixture f;
  return f;
}

long MaxRssKb() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

void BM_PrintAllLabelsBesideCat(benchmark::State& state) {
  PrintFixture& f = Fixture();
  f.PrintAll();
  const std::string source = f.drive.dir + "/expected.prn";
  std::filesystem::copy_file(f.out_path, source,
                             std::filesystem::copy_options::overwrite_existing);
  const std::string target = f.drive.dir + "/cat.prn";
  double print_s = 0, cat_s = 0;
  int64_t polls = 0;
  double gap_ms = 0;
  for (auto _ : state) {
    const double p = f.PrintAll();
    polls = f.term.polls;
    gap_ms = std::max(gap_ms, std::chrono::duration<double, std::milli>(f.term.max_gap).count());
    std::filesystem::remove(target);
    const double c = RunProcessSeconds({"cat", source}, "", target);
    if (c < 0) {
      state.SkipWithError("cat failed");
      return;
    }
    print_s += p;
    cat_s += c;
    state.SetIterationTime(p);
  }
  const double n = static_cast<double>(state.iterations());
  const auto bytes = std::filesystem::file_size(f.out_path);
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  state.counters["print_ms"] = 1000 * print_s / n;
  state.counters["cat_ms"] = 1000 * cat_s / n;
  state.counters["ratio"] = print_s / cat_s;
  state.counters["polls"] = static_cast<double>(polls);
  state.counters["max_poll_gap_ms"] = gap_ms;
  state.counters["labels"] = kLabels;
  state.counters["max_rss_kb"] = static_cast<double>(MaxRssKb());
}
BENCHMARK(BM_PrintAllLabelsBesideCat)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
}  // namespace qs

BENCHMARK_MAIN();
