// The bulk-sort file built in sorted runs must be byte for byte the file
// that merging the keys in batches of 100 and then running the two grouping
// passes entry by entry gives, also when many keys are equal.
#include "printing/bulk_sort_file.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "labeldata/coding.h"
#include "platform/drives.h"
#include "printing/bulk_fixture.h"

namespace qs::testing {
namespace {

using std::string;
using std::vector;

// The grouping passes as the file is defined: for width 5 with mark "5",
// then width 3 with mark "3", runs of equal first characters counted from
// their first entry plus later entries marked "1", marked at 10 or more.
void GroupEntryByEntry(string& file) {
  const size_t n = file.size() / 12;
  for (auto [width, mark] : {std::pair<size_t, char>{5, '5'}, {3, '3'}}) {
    size_t p = 0;
    while (p < n) {
      const size_t start = p;
      const string key = file.substr(p * 12, width);
      int count = 1;
      for (++p; p < n && file.compare(p * 12, width, key) == 0; ++p)
        if (file[p * 12 + 7] == '1') ++count;
      if (count >= 10)
        for (size_t i = start; i < p; ++i)
          if (file[i * 12 + 7] == '1') file[i * 12 + 7] = mark;
    }
  }
}

// Keys with few distinct ZIPs and sort-line starts, so most key parts are
// shared by many keys, in a shuffled selection order.
vector<string> TiedKeys(int count, unsigned seed) {
  const vector<string> zips = {"10001", "10001", "10002", "10100", "10999",
                               "20000", "2    ", "30303"};
  const vector<string> sorts = {"AA", "AA", "AB", "B "};
  std::mt19937 rng(seed);
  vector<string> keys;
  for (int i = 0; i < count; ++i)
    keys.push_back(BulkEntry(zips[rng() % zips.size()], sorts[rng() % sorts.size()], '1',
                             kFirstLabelRecord + i));
  std::shuffle(keys.begin(), keys.end(), rng);
  return keys;
}

struct BulkSortFileTest : ::testing::Test, BulkWorld {
  // Through the index merge's bulk mode, 100 keys at a time, then grouped.
  string ByBatchMerge(const vector<string>& keys) {
    IndexFiles& ix = sys().indexes;
    ix.bulk_file_name = "B:REF.BMS";
    sys().browse().BulkMode = 1;
    size_t done = 0;
    while (done < keys.size()) {
      const size_t n = std::min<size_t>(100, keys.size() - done);
      for (size_t k = 0; k < n; ++k) sys().pending.adds[0][k] = keys[done + k];
      sys().pending.PendingAdds = static_cast<int>(n);
      sys().browse().IndexCount = static_cast<int32_t>(done);
      ix.RebuildIndexes();
      done += n;
    }
    string file = ts.ReadHostFile(ts.DrivePath('B', "REF.BMS"));
    GroupEntryByEntry(file);
    return file;
  }
  string BySortedRuns(const vector<string>& keys, int run_keys) {
    AtomicFile out(sys().fs, ResolveFileName("B:RUNS.BMS"));
    BulkSortFileBuilder b(sys().program_trap, sys().fs, out, ResolveFileName("B:RUNS.BMR"),
                          run_keys);
    for (const string& k : keys) b.Add(reinterpret_cast<const uint8_t*>(k.data()));
    EXPECT_EQ(b.Finish(), static_cast<int64_t>(keys.size()));
    EXPECT_TRUE(b.complete());
    out.Commit();
    EXPECT_EQ(HostFileLength(ts.DrivePath('B', "RUNS.BMR")), 0) << "scratch file removed";
    return ts.ReadHostFile(ts.DrivePath('B', "RUNS.BMS"));
  }
};

TEST_F(BulkSortFileTest, SortedRunsGiveTheBatchMergesFile) {
  struct Case {
    int keys;
    int run_keys;
  };
  // One run; several runs with a partial last run; runs of one batch.
  for (const Case c : {Case{1234, 50000}, Case{2345, 300}, Case{777, 100}, Case{1, 100},
                       Case{200, 100}}) {
    SCOPED_TRACE(::testing::Message() << c.keys << " keys, runs of " << c.run_keys);
    std::remove(ts.DrivePath('B', "REF.BMS").c_str());
    std::remove(ts.DrivePath('B', "RUNS.BMS").c_str());
    const vector<string> keys = TiedKeys(c.keys, static_cast<unsigned>(c.keys));
    const string want = ByBatchMerge(keys);
    ASSERT_EQ(want.size(), keys.size() * 12);
    EXPECT_EQ(BySortedRuns(keys, c.run_keys), want);
  }
}

// Equal key parts are where the order can go wrong: the later batch first,
// and within a batch the order the toolkit's sort leaves.
TEST_F(BulkSortFileTest, EqualKeysFollowTheMergesOrder) {
  vector<string> keys;
  for (int i = 0; i < 250; ++i)
    keys.push_back(BulkEntry("55555", "SA", '1', kFirstLabelRecord + i));
  const string want = ByBatchMerge(keys);
  // The first entries come from the last, partial batch (records 210-259).
  EXPECT_GE(DecodeSingleInt(reinterpret_cast<const uint8_t*>(want.data()) + 8), 210);
  EXPECT_EQ(BySortedRuns(keys, 100), want);
}

}  // namespace
}  // namespace qs::testing
