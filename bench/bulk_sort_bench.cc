// Bulk-mail sorting all labels of a label file (10,000, 100,000 and
// 1,000,000 labels) against a baseline measured in the same run: reading
// the same label records through the sort-line index and writing a
// bulk-sort file of the same size once, the least any bulk sort must do
// (counter "ratio" = sort / baseline; target within 3x at 100,000).
// BM_BatchMerge shows what merging the keys into the growing file 100 at a
// time costs instead (time growing with the square of the selection).
//
// The label file is written as a stream (no copy of it in memory), so the
// peak resident size of a run filtered to one case is the sort's own:
//   /usr/bin/time -v ./bulk_sort_bench --benchmark_filter='BM_BulkMailSort/1000000'
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "console/system.h"
#include "labeldata/index_files.h"
#include "labeldata/label_file.h"
#include "labeldata/coding.h"
#include "platform/drives.h"
#include "platform/printer.h"
#include "platform/record_file.h"
#include "platform/scripted_terminal.h"
#include "printing/bulk_mail_sort.h"

namespace qs {
namespace {

using Clock = std::chrono::steady_clock;

// Label i: sort lines ascending with i (so the sort-line index is in record
// order), ZIPs spread over 3,000 codes with uneven counts, so five-digit,
// three-digit and ungrouped entries all occur.
LabelRecord MakeLabel(int i) {
  char sort[40], zip[12];
  std::snprintf(sort, sizeof sort, "%c%c LABEL %07d", 'A' + i % 26, 'A' + (i / 26) % 26, i);
  const int z = (i * 7919) % 3000;
  std::snprintf(zip, sizeof zip, "%05d", 10000 + z * (z % 7 == 0 ? 1 : 29));
  LabelRecord r;
  r.SetField(1, sort);
  r.SetField(2, "1492 E. MAIN STREET");
  r.SetField(5, "COLUMBUS");
  r.SetField(6, "OH");
  r.SetField(7, zip);
  r.SetField(10, kEmptyActionDate);
  r.SetField(15, "01-02-1987");
  return r;
}

struct Fixture {
  explicit Fixture(int count)
      : drive("/tmp/qs_bulk_bench_XXXXXX"),
        sys(term, printer, kPrintingWorkBufferBytes, TrapKind::kPrinting) {
    LabelFileState& st = sys.file();
    st.LabelFileName = "B:BULK.LKF";
    for (int i = 0; i < 6; ++i)
      st.IndexFileNames[i] = CompanionName(st.LabelFileName, kIndexExtensions[i]);
    sys.labels.Open(st.LabelFileName);
    sys.labels.Create(st);
    // Labels and sort-line entries written block by block.
    RecordFile index;
    index.Open(ResolveFileName(st.IndexFileNames[0]), 36);
    RecordFile label_file;
    label_file.Open(sys.labels.host_path(), kLabelRecordLength);
    std::string labels, entries;
    int64_t written = 0;
    for (int i = 0; i < count; ++i) {
      const LabelRecord r = MakeLabel(i);
      labels.append(reinterpret_cast<const char*>(r.bytes.data()), kLabelRecordLength);
      entries += BuildIndexEntry(0, r, kFirstLabelRecord + i);
      if (labels.size() >= (1 << 20) || i == count - 1) {
        label_file.WriteAt(
            (kFirstLabelRecord - 1 + written) * int64_t{kLabelRecordLength},
            reinterpret_cast<const uint8_t*>(labels.data()), static_cast<int64_t>(labels.size()));
        index.WriteAt(written * 36, reinterpret_cast<const uint8_t*>(entries.data()),
                      static_cast<int64_t>(entries.size()));
        written += static_cast<int64_t>(labels.size() / kLabelRecordLength);
        labels.clear();
        entries.clear();
      }
    }
    st.RecordCount = count;
    st.HighestRecord = kFirstLabelRecord + count - 1;
    st.IndexEntryCounts = {count, 0, 0, 0, 0, 0};
    sys.labels.WriteHeader(st);
    sys.labels.WriteEntryCounts(st.IndexEntryCounts);
  }

  std::string Path(const char* name) const { return drive.dir + "/" + name; }
  void RemoveBulkFile() { std::remove(Path("BULK.BMS").c_str()); }

  // Reads every label through the sort-line index (blocks of 341 entries)
  // and writes 12 bytes for each into a file, in blocks: the baseline.
  void ReadLabelsAndWriteOnce() {
    RecordFile index, out;
    index.Open(ResolveFileName(sys.file().IndexFileNames[0]), 36);
    std::remove(Path("BASE.BMS").c_str());
    out.Open(Path("BASE.BMS"), 12);
    const int64_t count = sys.file().IndexEntryCounts[0];
    std::vector<uint8_t> block(341 * 36);
    std::string bytes;
    int64_t at = 0;
    for (int64_t pos = 0; pos < count; pos += 341) {
      const int64_t got = index.ReadAt(pos * 36, block.data(), 341 * 36) / 36;
      for (int64_t k = 0; k < got; ++k) {
        const int32_t n = DecodeSingleInt(block.data() + k * 36 + 32);
        bytes += BuildBulkEntry(sys.labels.ReadRecord(n), n);
      }
      if (bytes.size() >= 4096 * 12 || pos + 341 >= count) {
        out.WriteAt(at, reinterpret_cast<const uint8_t*>(bytes.data()),
                    static_cast<int64_t>(bytes.size()));
        at += static_cast<int64_t>(bytes.size());
        bytes.clear();
      }
    }
    benchmark::DoNotOptimize(at);
  }

  BenchDrive drive;
  ScriptedTerminal term;
  MemoryPrinter printer;
  System sys;
};

void BM_BulkMailSort(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  double sort_s = 0, base_s = 0;
  int64_t entries = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    f.ReadLabelsAndWriteOnce();
    auto t1 = Clock::now();
    f.RemoveBulkFile();
    BulkMailSort bulk(f.sys);
    auto t2 = Clock::now();
    bulk.Build(BulkSelection::kAllLabels);
    auto t3 = Clock::now();
    entries = bulk.entry_count();
    const double s = std::chrono::duration<double>(t3 - t2).count();
    base_s += std::chrono::duration<double>(t1 - t0).count();
    sort_s += s;
    state.SetIterationTime(s);
  }
  state.counters["baseline_ms"] = 1000 * base_s / state.iterations();
  state.counters["ratio"] = sort_s / base_s;
  state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_BulkMailSort)->Arg(10000)->Arg(100000)->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Once: writing the million-label file alone takes a while.
BENCHMARK(BM_BulkMailSort)->Arg(1000000)->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same keys merged 100 at a time into the growing file through the
// merge's bulk mode (without the grouping passes), for comparison.
void BM_BatchMerge(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    f.RemoveBulkFile();
    f.sys.browse().BulkMode = 1;
    for (int done = 0; done < count; done += 100) {
      const int n = std::min(100, count - done);
      for (int k = 0; k < n; ++k) {
        const int32_t rec = kFirstLabelRecord + done + k;
        f.sys.pending.adds[0][k] = BuildBulkEntry(f.sys.labels.ReadRecord(rec), rec);
      }
      f.sys.pending.PendingAdds = n;
      f.sys.browse().IndexCount = done;
      f.sys.indexes.RebuildIndexes();
    }
  }
}
BENCHMARK(BM_BatchMerge)->Arg(10000)->Arg(100000)->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qs

BENCHMARK_MAIN();
