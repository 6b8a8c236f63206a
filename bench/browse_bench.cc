// Stepping with the right arrow through a label file of 100,000 labels.
//
// Each step must read one index entry and one label, whatever the size of
// the file: the counters entries/step and labels/step show it, and the time
// per step is reported against two baselines measured in the same run:
//   - raw_io: one positioned read of an index entry plus one of a label
//     record, the least any step can do (x_raw_io = step / raw reads);
//   - the same stepping through a file of 100 labels (compare the
//     StepRight rows: the large file should cost about the same per step);
//   - the same stepping with 10,000 other files in the drive's directory
//     (second argument): a step should cost the same as with none.
// TerminalBytesPerStep presents the screens before and after one step to
// the real ncurses backend on a pseudo-terminal and counts what the
// terminal receives (target: only the changed cells, at most 1,500 bytes).
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "console/system.h"
#include "labeldata/index_files.h"
#include "labeldata/label_file.h"
#include "manager/screens.h"
#include "platform/curses_terminal.h"
#include "platform/drives.h"
#include "platform/file_system.h"
#include "platform/printer.h"
#include "platform/record_file.h"
#include "platform/scripted_terminal.h"
#include "platform/terminal.h"

namespace qs {
namespace {

std::string SortLine(int n) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "LABEL %06d, A PERSON", n);
  return buf;
}

// The real file system, counting reads of label files.
class CountingFileSystem : public PosixFileSystem {
 public:
  int Open(const std::string& host_path, bool create) override {
    const int handle = PosixFileSystem::Open(host_path, create);
    const bool label_file =
        host_path.size() >= 4 && host_path.compare(host_path.size() - 4, 4, ".LKF") == 0;
    if (label_file) label_handles_.insert(handle);
    else label_handles_.erase(handle);
    return handle;
  }
  int64_t ReadAt(int handle, int64_t pos, uint8_t* buf, int64_t count) override {
    if (label_handles_.count(handle) != 0) ++label_reads;
    return PosixFileSystem::ReadAt(handle, pos, buf, count);
  }
  int64_t label_reads = 0;

 private:
  std::set<int> label_handles_;
};

// A System with the record screen open on B:BROWSE.LKF of `count` labels.
// The labels and the sort-line index are written in bulk, as a merge would
// leave them; the other indexes are empty.
struct BrowseFixture {
  explicit BrowseFixture(int count, int other_files = 0)
      : sys(term, printer, kManagerWorkBufferBytes, TrapKind::kManager, fs) {
    for (int i = 0; i < other_files; ++i)
      std::ofstream(drive.dir + "/OTHER" + std::to_string(i) + ".TXT");
    // Neighbouring labels differ in every field, so a step redraws every
    // field of the form.
    WriteLargeLabelFile(sys, "B:BROWSE.LKF", count, 0, [](int i) {
      const std::string n = std::to_string(i + 1);
      const char odd = static_cast<char>('A' + i % 26);
      char buf[32];
      LabelRecord r;
      r.SetField(1, SortLine(i + 1));
      r.SetField(2, n + " E. MAIN STREET APT " + std::to_string(i % 97));
      r.SetField(3, "BUILDING " + std::string(1, odd) + n);
      r.SetField(4, "ATTN: DESK " + n);
      r.SetField(5, std::string(1, odd) + "OLUMBUS " + std::to_string(i % 9));
      r.SetField(6, std::string(1, odd) + static_cast<char>('A' + (i / 26) % 26));
      std::snprintf(buf, sizeof buf, "%05d-%04d", i % 99999, i % 9999);
      r.SetField(7, buf);
      std::snprintf(buf, sizeof buf, "614-%03d-%04d", i % 1000, i % 10000);
      r.SetField(8, buf);
      r.SetField(9, "COMMENT " + n + " " + std::string(1, odd));
      std::snprintf(buf, sizeof buf, "%02d-%02d-%02d", 1 + i % 12, 1 + i % 28, 80 + i % 20);
      r.SetField(10, buf);
      for (int k = 11; k <= 14; ++k)
        r.SetField(k, "KW" + std::to_string(k) + std::string(1, odd) + std::to_string(i % 1000));
      std::snprintf(buf, sizeof buf, "%02d-%02d-19%02d", 1 + i % 12, 1 + i % 28, 80 + i % 20);
      r.SetField(15, buf);
      return r;
    });

    Next next = RecordStart(sys);
    if (next == Next::kRedisplay) Redisplay(sys);
  }

  // One right-arrow step through the key loop; wraps to the start at the
  // end so every timed step moves.
  void StepRight() {
    BrowseState& b = sys.browse();
    if (b.IndexPosition >= b.IndexCount - 1) b.IndexPosition = 1;
    term.Key(keys::kRight);
    KeyLoop(sys);
  }

  BenchDrive drive{"/tmp/quillstone-bench-XXXXXX"};
  ScriptedTerminal term;
  MemoryPrinter printer;
  CountingFileSystem fs;
  System sys;
};

// Nanoseconds of one index-entry read plus one label read, positioned, the
// least a step can do.
double RawReadNanos(int count) {
  RecordFile index, labels;
  index.Open(ResolveFileName("B:BROWSE.XSX"), 36);
  labels.Open(ResolveFileName("B:BROWSE.LKF"), kLabelRecordLength);
  uint8_t entry[36], rec[kLabelRecordLength];
  const int rounds = 20000;
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) {
    const int pos = 1 + (i * 7919) % count;
    index.Read(pos, entry);
    labels.Read(kFirstLabelRecord + pos - 1, rec);
    benchmark::DoNotOptimize(rec);
  }
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(t1 - t0).count() / rounds;
}

void BM_StepRight(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BrowseFixture f(count, static_cast<int>(state.range(1)));
  const double raw_ns = RawReadNanos(count);
  const int64_t entries_before = f.sys.indexes.entry_reads;
  const int64_t label_reads_before = f.fs.label_reads;
  int64_t steps = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    f.StepRight();
    ++steps;
  }
  const auto t1 = std::chrono::steady_clock::now();
  const double step_ns = std::chrono::duration<double, std::nano>(t1 - t0).count() / steps;
  state.counters["entries/step"] =
      static_cast<double>(f.sys.indexes.entry_reads - entries_before) / steps;
  state.counters["labels/step"] = static_cast<double>(f.fs.label_reads - label_reads_before) / steps;
  state.counters["raw_io_ns"] = raw_ns;
  state.counters["x_raw_io"] = step_ns / raw_ns;
}
BENCHMARK(BM_StepRight)->Args({100, 0})->Args({100000, 0})->Args({100000, 10000})
    ->Unit(benchmark::kMicrosecond);

// Collects everything the backend writes to the pseudo-terminal.
class PtyDrain {
 public:
  PtyDrain() {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    ok_ = ::openpty(&master_, &slave_, nullptr, nullptr, &ws) == 0;
    if (!ok_) return;
    out = ::fdopen(slave_, "w");
    in = ::fdopen(::dup(slave_), "r");
    reader_ = std::thread([this] {
      char buf[4096];
      while (!stop_) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, 10) > 0) {
          const ssize_t n = ::read(master_, buf, sizeof buf);
          if (n > 0) bytes_ += n;
        }
      }
    });
  }
  ~PtyDrain() {
    if (!ok_) return;
    stop_ = true;
    reader_.join();
    std::fclose(in);
    std::fclose(out);
    ::close(master_);
  }
  bool ok() const { return ok_; }
  // Waits until the output has been quiet for a moment; bytes so far.
  int64_t Settled() {
    int64_t seen = bytes_;
    for (int quiet = 0; quiet < 4;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      const int64_t now = bytes_;
      quiet = now == seen ? quiet + 1 : 0;
      seen = now;
    }
    return seen;
  }

  FILE* out = nullptr;
  FILE* in = nullptr;

 private:
  bool ok_ = false;
  int master_ = -1, slave_ = -1;
  std::atomic<bool> stop_{false};
  std::atomic<int64_t> bytes_{0};
  std::thread reader_;
};

void BM_TerminalBytesPerStep(benchmark::State& state) {
  BrowseFixture f(100000);
  for (int i = 0; i < 500; ++i) f.StepRight();  // somewhere in the middle
  const Screen before = f.sys.con.screen();
  f.StepRight();
  const Screen after = f.sys.con.screen();

  PtyDrain pty;
  if (!pty.ok()) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  int64_t step_bytes = 0, full_bytes = 0;
  {
    CursesTerminal terminal(pty.out, pty.in, "xterm-256color");
    const int64_t start = pty.Settled();
    terminal.Present(before);
    const int64_t drawn = pty.Settled();
    for (auto _ : state) {
      terminal.Present(after);
      step_bytes = pty.Settled() - drawn;
    }
    full_bytes = drawn - start;
  }
  state.counters["bytes/step"] = static_cast<double>(step_bytes);
  state.counters["bytes/full_screen"] = static_cast<double>(full_bytes);
  state.counters["x_full_screen"] =
      full_bytes > 0 ? static_cast<double>(step_bytes) / static_cast<double>(full_bytes) : 0;
}
BENCHMARK(BM_TerminalBytesPerStep)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qs

BENCHMARK_MAIN();
