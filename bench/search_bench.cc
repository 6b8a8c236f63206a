// A search for a partial ZIP in label files of 100 and 100,000 labels.
//
// The search bisects the ZIP index to the first entry that begins with the
// item and reads that label: the entry reads before the first hit must stay
// within what bisection needs, ceil(log2 N) + 1, whatever the size of the
// file. Reported:
//   - entries/search: index entries read for one search (counted by
//     IndexFiles::entry_reads); bound: ceil(log2 N) + 1; x_bound: the ratio
//     of the two (target: at most 1);
//   - x_raw_bisect: the time of one search against a plain bisection of the
//     same index file with positioned reads plus one label read, measured in
//     the same run (the least any search can do).
// BM_SearchScreen runs the whole S screen (typing the item, the search and
// showing the label) for the same searches.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "console/record_form.h"
#include "console/system.h"
#include "labeldata/index_files.h"
#include "labeldata/label_file.h"
#include "manager/screens.h"
#include "platform/drives.h"
#include "platform/printer.h"
#include "platform/record_file.h"
#include "platform/scripted_terminal.h"
#include "platform/terminal.h"

namespace qs {
namespace {

constexpr int kZipSlot = 2;
constexpr int kZipKeyWidth = 4;  // the partial item: the first four digits

// ZIPs spread over the whole range, so every prefix lands somewhere else.
std::string Zip(int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%05d",
                static_cast<int>((static_cast<int64_t>(i) * 7919) % 100000));
  return buf;
}

// A System on B:SEARCH.LKF of `count` labels whose ZIP index is written in
// bulk, as a merge would leave it.
struct SearchFixture {
  explicit SearchFixture(int count)
      : sys(term, printer, kManagerWorkBufferBytes, TrapKind::kManager), count(count) {
    WriteLargeLabelFile(sys, "B:SEARCH.LKF", count, kZipSlot, [](int i) {
      LabelRecord r;
      char sort[40];
      std::snprintf(sort, sizeof sort, "PERSON %06d", i + 1);
      r.SetField(1, sort);
      r.SetField(2, "1 MAIN STREET");
      r.SetField(6, "OH");
      r.SetField(7, Zip(i));
      r.SetField(10, kEmptyActionDate);
      r.SetField(15, "01-02-1987");
      return r;
    });
    for (int i = 0; i < count; ++i) prefixes.push_back(Zip(i).substr(0, kZipKeyWidth));
    // Searches for prefixes that exist, in a scattered order.
    std::vector<std::string> picked;
    for (size_t k = 0; k < 64; ++k) picked.push_back(prefixes[(k * 104729) % prefixes.size()]);
    prefixes = picked;
  }

  // One partial-ZIP search through SeekIndex; true on a hit.
  bool Seek(const std::string& prefix) {
    BrowseState& b = sys.browse();
    SearchGroup& g = b.group;
    for (std::string& item : g.SearchItems) item.clear();
    g.PartialFlags.fill(0);
    g.SearchItems[kZipSlot] = prefix;
    g.PartialFlags[kZipSlot] = 1;
    g.ContinueSearch = 0;
    g.LastHit = 0;
    b.ResultFlag = 0;
    b.SeekMode = 0;
    sys.indexes.SeekIndex();
    return b.ResultFlag == 0;
  }

  // Bound on the entry reads before the first hit: bisection of N entries
  // reads ceil(log2 N) of them, and the hit one more.
  double Bound() const { return std::ceil(std::log2(static_cast<double>(count))) + 1.0; }

  BenchDrive drive{"/tmp/quillstone-search-bench-XXXXXX"};
  ScriptedTerminal term;
  MemoryPrinter printer;
  System sys;
  int count;
  std::vector<std::string> prefixes;
};

// Nanoseconds of the least a search can do: bisect the ZIP index file with
// positioned reads to the first entry beginning with the prefix, then read
// that entry's label.
double RawBisectNanos(SearchFixture& f) {
  RecordFile index, labels;
  index.Open(ResolveFileName("B:SEARCH.XPX"), kIndexEntryLength[kZipSlot]);
  labels.Open(ResolveFileName("B:SEARCH.LKF"), kLabelRecordLength);
  uint8_t entry[16], rec[kLabelRecordLength];
  const int rounds = 4000;
  int64_t found = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) {
    const std::string& key = f.prefixes[static_cast<size_t>(i) % f.prefixes.size()];
    int32_t lo = 1, hi = f.count, first = 0;
    while (lo <= hi) {
      const int32_t mid = lo + (hi - lo) / 2;
      index.Read(mid, entry);
      if (std::memcmp(entry, key.data(), key.size()) < 0) {
        lo = mid + 1;
      } else {
        first = mid;
        hi = mid - 1;
      }
    }
    if (first > 0) {
      index.Read(first, entry);
      labels.Read(EntryRecordNumber(std::string(reinterpret_cast<char*>(entry), 16)), rec);
      ++found;
    }
    benchmark::DoNotOptimize(rec);
  }
  const auto t1 = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(found);
  return std::chrono::duration<double, std::nano>(t1 - t0).count() / rounds;
}

// Runs one search per iteration with `search` (given the prefix, true on
// a hit) and reports the entry reads per search against the bound and the
// time per search against the raw bisection `raw_ns`.
template <class SearchOne>
void TimeSearches(benchmark::State& state, SearchFixture& f, double raw_ns, SearchOne search) {
  const int64_t reads_before = f.sys.indexes.entry_reads;
  int64_t searches = 0, hits = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    hits += search(f.prefixes[static_cast<size_t>(searches) % f.prefixes.size()]) ? 1 : 0;
    ++searches;
  }
  const auto t1 = std::chrono::steady_clock::now();
  const double search_ns = std::chrono::duration<double, std::nano>(t1 - t0).count() / searches;
  const double reads =
      static_cast<double>(f.sys.indexes.entry_reads - reads_before) / static_cast<double>(searches);
  if (hits != searches) state.SkipWithError("a search for an existing prefix found nothing");
  state.counters["entries/search"] = reads;
  state.counters["x_bound"] = reads / f.Bound();
  state.counters["x_raw_bisect"] = search_ns / raw_ns;
}

void BM_SeekPartialZip(benchmark::State& state) {
  SearchFixture f(static_cast<int>(state.range(0)));
  const double raw_ns = RawBisectNanos(f);
  TimeSearches(state, f, raw_ns, [&](const std::string& prefix) { return f.Seek(prefix); });
  state.counters["bound"] = f.Bound();
  state.counters["raw_bisect_ns"] = raw_ns;
}
BENCHMARK(BM_SeekPartialZip)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The S screen: Return through the sort and st fields, the prefix and `?`
// in the zip field, Esc; then the label found is shown. The screen reads
// no entries of its own outside the keyword order.
void BM_SearchScreen(benchmark::State& state) {
  SearchFixture f(static_cast<int>(state.range(0)));
  DrawRecordForm(f.sys);
  const double raw_ns = RawBisectNanos(f);
  TimeSearches(state, f, raw_ns, [&](const std::string& prefix) {
    f.term.Keys({keys::kReturn, keys::kReturn});
    f.term.Type(prefix + "?");
    f.term.Key(keys::kEsc);
    Search(f.sys);
    return f.sys.browse().group.ContinueSearch != 0;
  });
}
BENCHMARK(BM_SearchScreen)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qs

BENCHMARK_MAIN();
