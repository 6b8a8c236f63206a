// Benchmarks of the label data layer, each beside a baseline measured in
// the same run:
//  - RebuildIndexes with 100 pending additions and 50 pending deletions on
//    label files of 1,000, 10,000 and 100,000 labels, and with a bulk
//    load's batch of 10,000 additions on files of 100,000 and 1,000,000
//    labels (second argument: the additions), against reading and
//    writing the same six index files' bytes once (counter "ratio"), with
//    realistic keys and (BM_RebuildIndexesRepeatedKeys) with every label in
//    one state, under one surname and one ZIP, so that index keys repeat
//    over long runs; the repeated-keys row also checks that the merged
//    files hold exactly the live labels' entries in key order;
//  - SeekIndex for a unique key in 100,000 labels: entry reads per search
//    against the bound ceil(log2 N) + 1 (counters "reads_max", "bound",
//    "x_bound" = reads_max / bound);
//  - SortRecords on 700 and 10,000 random and 600, 10,000 and 40,000 equal
//    entries, against std::sort of the same entries (counter
//    "ratio_to_std_sort").
// The files are built directly, not label by label through the merge.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "labeldata/data_state.h"
#include "labeldata/index_files.h"
#include "labeldata/label_file.h"
#include "labeldata/coding.h"
#include "labeldata/sort_toolkit.h"
#include "labeldata/work_buffer.h"
#include "platform/error_trap.h"

namespace qs {
namespace {

using Clock = std::chrono::steady_clock;

class AbortTrap : public ErrorTrap {
 public:
  TrapAnswer Failed(int code, int location) override {
    fprintf(stderr, "file error %d at %d\n", code, location);
    std::abort();
  }
};

const char* const kSurnames[] = {"SMITH", "JOHNSON", "WILLIAMS", "BROWN", "JONES", "MILLER",
                                 "DAVIS", "GARCIA", "WILSON", "TAYLOR", "ANDERSON", "THOMAS",
                                 "MOORE", "MARTIN", "JACKSON", "WHITE", "HARRIS", "CLARK"};
const char* const kStates[] = {"NY", "CA", "TX", "FL", "IL", "PA", "OH", "MI", "GA", "NC"};
const char* const kKeywords[] = {"CUSTOMER", "VENDOR", "FRIEND", "FAMILY", "CLUB",
                                 "CHURCH", "SCHOOL", "XMAS", "BOARD", "PRESS"};

// A label with realistic keys; `unique` makes its sort line unique. With
// `repeated` every label has the same surname, state and ZIP.
LabelRecord RandomLabel(std::mt19937& rng, int unique, bool repeated = false) {
  LabelRecord r;
  char buf[64];
  snprintf(buf, sizeof buf, "%s %c%06d", kSurnames[repeated ? 0 : rng() % 18],
           static_cast<int>('A' + rng() % 26), unique);
  r.SetField(1, buf);
  snprintf(buf, sizeof buf, "%u MAIN STREET", static_cast<unsigned>(rng() % 9000 + 100));
  r.SetField(2, buf);
  r.SetField(5, "SPRINGFIELD");
  r.SetField(6, kStates[repeated ? 0 : rng() % 10]);
  snprintf(buf, sizeof buf, "%05u", static_cast<unsigned>(repeated ? 45319 : rng() % 100000));
  r.SetField(7, buf);
  if (rng() % 3) {
    snprintf(buf, sizeof buf, "(%03u) %03u-%04u", static_cast<unsigned>(rng() % 900 + 100),
             static_cast<unsigned>(rng() % 1000), static_cast<unsigned>(rng() % 10000));
    r.SetField(8, buf);
  }
  if (rng() % 2) {
    snprintf(buf, sizeof buf, "%02u-%02u-%02u", static_cast<unsigned>(80 + rng() % 10),
             static_cast<unsigned>(1 + rng() % 12), static_cast<unsigned>(1 + rng() % 28));
    r.SetField(10, buf);
  } else {
    r.SetField(10, kEmptyActionDate);
  }
  const int keywords = static_cast<int>(rng() % 3);
  for (int k = 0; k < keywords; ++k) r.SetField(11 + k, kKeywords[rng() % 10]);
  r.SetField(15, "01-25-1987");
  return r;
}

// Disk flushes take the device's time, not the merge's: the merge's own
// cost is measured on a file system whose Sync does nothing, and the
// durable row measures the merge with its flushes beside a baseline that
// flushes the same files.
class NoSyncFileSystem : public PosixFileSystem {
 public:
  void Sync(int) override {}
};
FileSystem& QuietFileSystem() {
  static NoSyncFileSystem fs;
  return fs;
}

// A label file of `n` labels with its six indexes, written directly, and
// `adds` additions (100, or a bulk load's batch of up to 10,000) and 50
// deletions for the merge.
struct Fixture {
  explicit Fixture(int n, bool repeated = false, FileSystem& fs = QuietFileSystem(),
                   int adds = 100)
      : labels(trap, fs), adds(adds) {
    char tmpl[] = "/tmp/quillstone-bench-XXXXXX";
    dir = ::mkdtemp(tmpl);
    ::setenv("QUILLSTONE_DRIVE_B", dir.c_str(), 1);
    labels.Open("B:BENCH.LKF");
    st.LabelFileName = "B:BENCH.LKF";
    labels.Create(st);

    std::mt19937 rng(42);
    std::string body;
    std::vector<std::vector<std::string>> entries(6);
    for (int i = 0; i < n; ++i) {
      const LabelRecord r = RandomLabel(rng, i, repeated);
      live.push_back(r);
      body.append(reinterpret_cast<const char*>(r.bytes.data()), kLabelRecordLength);
      for (int slot = 0; slot < 9; ++slot) {
        const std::string e = BuildIndexEntry(slot, r, 10 + i);
        if (!e.empty()) entries[std::min(slot, 5)].push_back(e);
      }
      if (i < 50) deleted.push_back(r);
    }
    {
      std::ofstream out(dir + "/BENCH.LKF", std::ios::binary | std::ios::app);
      out << body;
    }
    for (int order = 0; order < 6; ++order) {
      auto& v = entries[order];
      const size_t key = kIndexEntryLength[order] - 4;
      std::sort(v.begin(), v.end(), [key](const std::string& a, const std::string& b) {
        return a.compare(0, key, b, 0, key) < 0;
      });
      std::string bytes;
      for (const auto& e : v) bytes += e;
      index_bytes.push_back(bytes);
      counts[order] = static_cast<int32_t>(v.size());
      sort_keys = order == 0 ? v : sort_keys;
    }
    st.HighestRecord = 9 + n;
    st.RecordCount = n;
    labels.WriteHeader(st);
    for (int i = 0; i < adds; ++i) added.push_back(RandomLabel(rng, n + i, repeated));
  }
  ~Fixture() {
    indexes.CloseIndex();
    labels.Close();
    std::filesystem::remove_all(dir);
  }
  std::string IndexPath(int order) const {
    return dir + "/BENCH" + kIndexExtensions[order];
  }
  // Puts the six index files, counts and pending lists back as built.
  void Reset() {
    for (int order = 0; order < 6; ++order) {
      std::ofstream out(IndexPath(order), std::ios::binary | std::ios::trunc);
      out << index_bytes[order];
    }
    st.IndexEntryCounts = counts;
    pending = PendingLists();
    pending.SetAddCapacity(adds);
    for (int i = 0; i < adds; ++i) QueueAddition(pending, added[i], 10 + st.HighestRecord + i);
    for (int i = 0; i < 50; ++i) QueueDeletion(pending, deleted[i], 10 + i);
  }

  std::string dir;
  AbortTrap trap;
  LabelFile labels;
  LabelFileState st;
  BrowseState browse;
  PendingLists pending;
  WorkBuffer work = GetWorkBuffer(kManagerWorkBufferBytes);
  IndexFiles indexes{trap, work, labels, st, browse, pending};
  std::vector<std::string> index_bytes;
  std::array<int32_t, 6> counts{};
  std::vector<std::string> sort_keys;
  std::vector<LabelRecord> added, deleted;
  std::vector<LabelRecord> live;  // every label as built, record 10 first
  int adds;
};

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// After a merge of Reset's pending lists: each index file holds exactly the
// entries of the labels left (the first 50 deleted, the added ones), in key
// order, and its count in the header names them all.
bool MergedFilesHoldTheLiveLabels(const Fixture& f) {
  const int32_t first_added = 10 + f.st.HighestRecord;
  for (int order = 0; order < 6; ++order) {
    const size_t e = kIndexEntryLength[order], key = e - 4;
    std::vector<std::string> want;
    auto add = [&](const LabelRecord& r, int32_t n) {
      for (int slot = order; slot <= (order < 5 ? order : 8); ++slot) {
        const std::string entry = BuildIndexEntry(slot, r, n);
        if (!entry.empty()) want.push_back(entry);
      }
    };
    for (size_t i = 50; i < f.live.size(); ++i) add(f.live[i], 10 + static_cast<int32_t>(i));
    for (int i = 0; i < f.adds; ++i) add(f.added[i], first_added + i);
    const std::string bytes = ReadWholeFile(f.IndexPath(order));
    if (static_cast<size_t>(f.st.IndexEntryCounts[order]) != want.size()) return false;
    if (bytes.size() < want.size() * e) return false;
    std::vector<std::string> got;
    for (size_t i = 0; i < want.size(); ++i) got.push_back(bytes.substr(i * e, e));
    for (size_t i = 1; i < got.size(); ++i)
      if (got[i - 1].compare(0, key, got[i], 0, key) > 0) return false;
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    if (got != want) return false;
  }
  return true;
}

// Reads and writes each index file's bytes once, in chunks of 600 entries
// through the work buffer: the least any merge must do. `durable` also
// flushes each to the disk, then the label file, as a merge does.
void ReadAndWriteOnce(Fixture& f, bool durable) {
  for (int order = 0; order < 6; ++order) {
    RecordFile file;
    file.Open(f.IndexPath(order), 1);
    const int64_t chunk = 600LL * kIndexEntryLength[order];
    const int64_t total = static_cast<int64_t>(f.counts[order]) * kIndexEntryLength[order];
    for (int64_t pos = 0; pos < total; pos += chunk) {
      const int64_t got = file.ReadAt(pos, f.work.data() + 5000, std::min(chunk, total - pos));
      file.WriteAt(pos, f.work.data() + 5000, got);
    }
    if (durable) file.Sync();
  }
  if (durable) {
    RecordFile label_file;
    label_file.Open(f.labels.host_path(), kLabelRecordLength);
    label_file.Sync();
  }
}

void RunRebuildIndexes(benchmark::State& state, bool repeated, bool durable = false) {
  Fixture f(static_cast<int>(state.range(0)), repeated,
            durable ? RealFileSystem() : QuietFileSystem(),
            state.range(1) > 0 ? static_cast<int>(state.range(1)) : 100);
  double merge_s = 0, base_s = 0;
  for (auto _ : state) {
    f.Reset();
    auto t0 = Clock::now();
    ReadAndWriteOnce(f, durable);
    auto t1 = Clock::now();
    f.Reset();
    auto t2 = Clock::now();
    f.indexes.RebuildIndexes();
    auto t3 = Clock::now();
    const double merge = std::chrono::duration<double>(t3 - t2).count();
    base_s += std::chrono::duration<double>(t1 - t0).count();
    merge_s += merge;
    state.SetIterationTime(merge);
  }
  state.counters["baseline_ms"] = 1000 * base_s / state.iterations();
  state.counters["ratio"] = merge_s / base_s;
  state.counters["entries"] = f.st.IndexEntryCounts[0];
  if (repeated && !MergedFilesHoldTheLiveLabels(f))
    state.SkipWithError("merged files do not hold the live labels' entries in key order");
}

// Arguments: labels in the file, additions pending.
void BM_RebuildIndexes(benchmark::State& state) { RunRebuildIndexes(state, false); }
BENCHMARK(BM_RebuildIndexes)->Args({1000, 100})->Args({10000, 100})->Args({100000, 100})
    ->Args({100000, 10000})->Args({1000000, 10000})->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_RebuildIndexesRepeatedKeys(benchmark::State& state) { RunRebuildIndexes(state, true); }
BENCHMARK(BM_RebuildIndexesRepeatedKeys)->Args({100000, 100})->Args({100000, 10000})
    ->Args({1000000, 10000})->UseManualTime()->Unit(benchmark::kMillisecond);

// The same merge with its flushes to the disk (the index files, then the
// label file), beside a baseline that flushes the same files.
void BM_RebuildIndexesDurable(benchmark::State& state) { RunRebuildIndexes(state, false, true); }
BENCHMARK(BM_RebuildIndexesDurable)->Args({100000, 100})->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_SeekIndexUniqueKey(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Fixture f(n);
  f.Reset();
  std::mt19937 rng(5);
  int64_t searches = 0, reads = 0, worst = 0;
  for (auto _ : state) {
    const std::string& e = f.sort_keys[rng() % f.sort_keys.size()];
    f.browse.group = SearchGroup();
    f.browse.group.SearchItems[0] = e.substr(0, 30);
    f.browse.SeekMode = 0;
    f.browse.ResultFlag = 0;
    const int64_t before = f.indexes.entry_reads;
    f.indexes.SeekIndex();
    const int64_t used = f.indexes.entry_reads - before;
    if (f.browse.ResultFlag != 0) state.SkipWithError("unique key not found");
    reads += used;
    worst = std::max(worst, used);
    ++searches;
  }
  state.counters["reads_mean"] = static_cast<double>(reads) / searches;
  state.counters["reads_max"] = static_cast<double>(worst);
  // Bisection of N entries needs ceil(log2 N) reads, and one more for the
  // entry found.
  const double bound = std::ceil(std::log2(static_cast<double>(f.counts[0]))) + 1;
  state.counters["bound"] = bound;
  state.counters["x_bound"] = static_cast<double>(worst) / bound;
}
BENCHMARK(BM_SeekIndexUniqueKey)->Arg(100000);

// Entries of 16 bytes, as in the keyword index.
std::vector<uint8_t> SortInput(int count, bool equal) {
  std::mt19937 rng(9);
  std::vector<uint8_t> recs(static_cast<size_t>(count) * 16);
  for (int i = 0; i < count; ++i)
    for (int k = 0; k < 16; ++k)
      recs[static_cast<size_t>(i) * 16 + k] =
          static_cast<uint8_t>(equal && k < 12 ? 'A' : 'A' + rng() % 26);
  return recs;
}

void BM_SortRecords(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool equal = state.range(1) != 0;
  const std::vector<uint8_t> input = SortInput(count, equal);
  // The merge's layout: the table from 5000, a swap area behind it.
  std::vector<uint8_t> work(5000 + input.size() + 16);
  const int swap = 5000 + static_cast<int>(input.size());
  std::vector<uint16_t> stack(count + 2);
  double sort_s = 0, base_s = 0;
  int depth = 0;
  for (auto _ : state) {
    std::vector<std::array<uint8_t, 16>> base(count);
    std::memcpy(base.data(), input.data(), input.size());
    auto t0 = Clock::now();
    std::sort(base.begin(), base.end(), [](const auto& a, const auto& b) {
      return std::memcmp(a.data(), b.data(), 12) < 0;
    });
    auto t1 = Clock::now();
    std::memcpy(work.data() + 5000, input.data(), input.size());
    auto t2 = Clock::now();
    depth = SortRecords(1, 12, work.data(), swap, 5000, 16, count, stack.data());
    auto t3 = Clock::now();
    benchmark::DoNotOptimize(work.data());
    const double s = std::chrono::duration<double>(t3 - t2).count();
    sort_s += s;
    base_s += std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(s);
  }
  state.counters["ratio_to_std_sort"] = sort_s / base_s;
  state.counters["stack_depth"] = depth;
}
BENCHMARK(BM_SortRecords)->Args({700, 0})->Args({600, 1})->Args({10000, 0})->Args({10000, 1})
    ->Args({40000, 1})->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qs

BENCHMARK_MAIN();
