// Making the six indexes again from the labels (the healing open) as a
// whole process, beside a baseline measured in the same run: a process
// reading the label file once in the same blocks and writing six files of
// the same sizes once, each flushed as the regeneration flushes them. And
// the cost of the flushes that end an entry run: the same run of saves and
// its merge with the real FileSystem and with one whose Sync does nothing.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "labeldata/index_files.h"
#include "labeldata/label_file.h"
#include "platform/drives.h"
#include "platform/record_file.h"
#include "whole_process.h"

namespace qs {
namespace {

using Clock = std::chrono::steady_clock;

struct GoOnTrap : ErrorTrap {
  TrapAnswer Failed(int, int) override { return TrapAnswer::kGoOn; }
};

struct NoSyncFileSystem : PosixFileSystem {
  void Sync(int) override {}
};

struct Drive {
  Drive() {
    std::string tmpl = std::filesystem::temp_directory_path().string() + "/qs-regen-XXXXXX";
    dir = ::mkdtemp(tmpl.data());
    ::setenv("QUILLSTONE_DRIVE_B", dir.c_str(), 1);
  }
  ~Drive() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string dir;
};

LabelRecord NthLabel(int i) {
  LabelRecord r;
  char buf[64];
  std::snprintf(buf, sizeof buf, "NAME %07d", (i * 7919) % 1000003);
  r.SetField(1, buf);
  r.SetField(2, "1 MAIN STREET");
  static const char* kStates[] = {"NY", "CA", "TX", "WA", "FL"};
  r.SetField(6, kStates[i % 5]);
  std::snprintf(buf, sizeof buf, "%05d", (i * 31) % 99999);
  r.SetField(7, buf);
  std::snprintf(buf, sizeof buf, "555-%04d", i % 10000);
  r.SetField(8, i % 3 ? buf : "");
  std::snprintf(buf, sizeof buf, "%02d-%02d-%02d", 80 + i % 10, 1 + i % 12, 1 + i % 28);
  r.SetField(10, buf);
  r.SetField(11, i % 2 ? "CLUB" : "FRIEND");
  r.SetField(12, i % 4 ? "" : "XMAS");
  r.SetField(15, "01-02-1987");
  return r;
}

// A label file of `count` labels (every 20th deleted) with empty indexes.
void WriteLabelFile(ErrorTrap& trap, FileSystem& fs, LabelFileState& st, int count) {
  LabelFile labels(trap, fs);
  st.LabelFileName = "B:BIG.LKF";
  labels.Open(st.LabelFileName);
  labels.Create(st);
  std::vector<uint8_t> bytes(static_cast<size_t>(count) * kLabelRecordLength);
  for (int i = 0; i < count; ++i) {
    LabelRecord r = NthLabel(i);
    if (i % 20 == 19) r.SetField(15, "DELETED///");
    std::memcpy(bytes.data() + static_cast<size_t>(i) * kLabelRecordLength, r.bytes.data(),
                kLabelRecordLength);
  }
  RecordFile f(fs);
  f.Open(ResolveFileName(st.LabelFileName), kLabelRecordLength);
  f.WriteAt(static_cast<int64_t>(kFirstLabelRecord - 1) * kLabelRecordLength, bytes.data(),
            static_cast<int64_t>(bytes.size()));
  st.HighestRecord = kFirstLabelRecord + count - 1;
  st.RecordCount = count;
  labels.WriteHeader(st);
}

// The healing open of the label file `name` marked unsorted (its header
// read, the six indexes made again from the labels and the mark taken
// off), as a process of its own does it; 1 when the file was not found out
// of step.
int RegenerateInThisProcess(const std::string& name) {
  GoOnTrap trap;
  PosixFileSystem fs;
  LabelFileState s;
  s.LabelFileName = name;
  LabelFile labels(trap, fs);
  BrowseState browse;
  PendingLists pending;
  WorkBuffer work = GetWorkBuffer(kManagerWorkBufferBytes);
  IndexFiles indexes(trap, work, labels, s, browse, pending);
  labels.Open(name);
  labels.MarkUnsorted();
  labels.ReadHeader(s);
  if (!indexes.IndexesOutOfStep()) return 1;
  indexes.RegenerateIndexes();
  return 0;
}

// The baseline in a process of its own: the header read for the six files'
// sizes, the label file read in the same blocks, and six files of those
// sizes written once and each flushed, as the regeneration flushes them.
int BaselineInThisProcess(const std::string& name) {
  GoOnTrap trap;
  PosixFileSystem fs;
  LabelFileState s;
  LabelFile labels(trap, fs);
  labels.Open(name);
  labels.ReadHeader(s);
  labels.Close();
  std::vector<uint8_t> block(512 * kLabelRecordLength);
  RecordFile lf(fs);
  lf.Open(ResolveFileName(name), kLabelRecordLength);
  for (int64_t pos = (kFirstLabelRecord - 1) * kLabelRecordLength;;
       pos += static_cast<int64_t>(block.size()))
    if (lf.ReadAt(pos, block.data(), static_cast<int64_t>(block.size())) <
        static_cast<int64_t>(block.size()))
      break;
  for (int order = 0; order < 6; ++order) {
    std::vector<uint8_t> out(
        static_cast<size_t>(s.IndexEntryCounts[order]) * kIndexEntryLength[order], ' ');
    RecordFile f(fs);
    f.Open(ResolveFileName(CompanionName(name, kIndexExtensions[order])), 1);
    f.WriteAt(0, out.data(), static_cast<int64_t>(out.size()));
    f.CutTo(static_cast<int64_t>(out.size()));
    f.Sync();
  }
  return 0;
}

// The healing open in a fresh process (this program started again, as the
// label manager is started: its memory is new, not a copy of this one's),
// against the baseline in a fresh process, both timed by the wall clock
// from the start to the end. Figures: regeneration_ms, baseline_ms, ratio.
void BM_RegenerateIndexes(benchmark::State& state) {
  Drive drive;
  GoOnTrap trap;
  PosixFileSystem fs;
  LabelFileState st;
  WriteLabelFile(trap, fs, st, static_cast<int>(state.range(0)));
  // Once here, so the header holds the counts the baseline reads.
  if (RegenerateInThisProcess(st.LabelFileName) != 0) {
    state.SkipWithError("the new file was not found out of step");
    return;
  }
  {
    LabelFile labels(trap, fs);
    labels.Open(st.LabelFileName);
    labels.ReadHeader(st);  // the live labels, for the counter
  }
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  double regen_s = 0, base_s = 0;
  for (auto _ : state) {
    const double b = RunProcessSeconds({self, "--baseline", st.LabelFileName});
    const double r = RunProcessSeconds({self, "--regenerate", st.LabelFileName});
    if (b < 0 || r < 0) {
      state.SkipWithError("a process failed");
      return;
    }
    base_s += b;
    regen_s += r;
    state.SetIterationTime(r);
  }
  state.counters["regeneration_ms"] = 1000 * regen_s / state.iterations();
  state.counters["baseline_ms"] = 1000 * base_s / state.iterations();
  state.counters["ratio"] = regen_s / base_s;
  state.counters["live"] = st.RecordCount;
}
BENCHMARK(BM_RegenerateIndexes)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The check every open of a label file to change it makes (IndexesOutOfStep
// on a file in step: the header, the index files' lengths and one read of
// the labels), as a ratio to the regeneration it decides about.
void BM_OpenTimeCheck(benchmark::State& state) {
  Drive drive;
  GoOnTrap trap;
  PosixFileSystem fs;
  LabelFileState st;
  WriteLabelFile(trap, fs, st, static_cast<int>(state.range(0)));
  LabelFile labels(trap, fs);
  BrowseState browse;
  PendingLists pending;
  WorkBuffer work = GetWorkBuffer(kManagerWorkBufferBytes);
  IndexFiles indexes(trap, work, labels, st, browse, pending);
  labels.Open(st.LabelFileName);
  labels.ReadHeader(st);
  indexes.RegenerateIndexes();
  // The header as a merge leaves it: in step with the indexes.
  labels.WriteHeader(st);
  labels.WriteEntryCounts(st.IndexEntryCounts, /*in_step=*/true);
  labels.Close();

  double check_s = 0, regen_s = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    labels.Open(st.LabelFileName);
    labels.ReadHeader(st);
    const bool out_of_step = indexes.IndexesOutOfStep();
    auto t1 = Clock::now();
    indexes.RegenerateIndexes();
    auto t2 = Clock::now();
    labels.Close();
    if (out_of_step) state.SkipWithError("a file in step was found out of step");
    const double c = std::chrono::duration<double>(t1 - t0).count();
    check_s += c;
    regen_s += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(c);
  }
  state.counters["regeneration_ms"] = 1000 * regen_s / state.iterations();
  state.counters["ratio"] = check_s / regen_s;
}
BENCHMARK(BM_OpenTimeCheck)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

// One entry run: ten new labels saved into a file of 1000, then the merge
// that ends the run (which flushes the six indexes and the label file, and
// the unsorted mark before the first save). Arg 1: real flushes; 0: none.
void BM_EntryRunFlushCost(benchmark::State& state) {
  Drive drive;
  GoOnTrap trap;
  PosixFileSystem real;
  NoSyncFileSystem no_sync;
  FileSystem& fs = state.range(0) ? static_cast<FileSystem&>(real) : no_sync;
  LabelFileState st;
  WriteLabelFile(trap, fs, st, 1000);
  LabelFile labels(trap, fs);
  BrowseState browse;
  PendingLists pending;
  WorkBuffer work = GetWorkBuffer(kManagerWorkBufferBytes);
  IndexFiles indexes(trap, work, labels, st, browse, pending);
  labels.Open(st.LabelFileName);
  labels.ReadHeader(st);
  indexes.RegenerateIndexes();
  int i = 0;
  for (auto _ : state) {
    for (int k = 0; k < 10; ++k) {
      const LabelRecord r = NthLabel(5000 + i++);
      const int32_t n = labels.SaveLabel(st, r);
      QueueAddition(pending, r, n);
    }
    indexes.RebuildIndexes();
  }
  state.counters["labels"] = st.RecordCount;
}
BENCHMARK(BM_EntryRunFlushCost)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qs

// "--regenerate NAME" and "--baseline NAME" are the two sides of the
// whole-process benchmark, started by it.
int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--regenerate")
    return qs::RegenerateInThisProcess(argv[2]);
  if (argc == 3 && std::string_view(argv[1]) == "--baseline")
    return qs::BaselineInThisProcess(argv[2]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
