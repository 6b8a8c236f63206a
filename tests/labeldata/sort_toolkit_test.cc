/*
 * Sorts fixed-length records in place inside a large byte buffer, removes single records from a
 * sorted table, and copies bytes within and between buffers. The fixture loads a table at one
 * offset, runs SortRecords or RemoveSortedRecord on it, and cuts the same bytes back into strings
 * for comparison. The sort needs room for one record at the swap offset, so the table must end
 * below it. Order among equal keys is not that of std::sort, so the larger tests compare keys
 * alone or compare the records as unordered collections.
 */
#include "labeldata/sort_toolkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace qs {
namespace {

// The largest table here is 700 records of 6 bytes, which ends at offset 9200, well below this
// swap area.
constexpr int kSwap = 31000;

// A table of records in a work-buffer-sized block, from offset 5000.
class SortTable : public ::testing::Test {
 protected:
  static constexpr int kBase = 5000;
  // The first record sets the length for the whole table, so the strings must be equally long:
  // record i starts at kBase + i * reclen. Bytes of an earlier, longer table are not cleared.
  void Load(const std::vector<std::string>& recs) {
    reclen = static_cast<int>(recs.empty() ? 1 : recs[0].size());
    count = static_cast<int>(recs.size());
    for (int i = 0; i < count; ++i)
      std::copy(recs[i].begin(), recs[i].end(), buf.begin() + kBase + i * reclen);
  }
  std::vector<std::string> Records() const {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
      out.emplace_back(reinterpret_cast<const char*>(buf.data()) + kBase + i * reclen, reclen);
    return out;
  }
  // Returns the deepest stack depth the sort reached, which BoundaryStackDepth checks.
  int Sort(int keycol, int keylen, uint16_t* stack = nullptr) {
    return SortRecords(keycol, keylen, buf.data(), kSwap, kBase, reclen, count, stack);
  }
  std::vector<uint8_t> buf = std::vector<uint8_t>(32768, 0);
  int reclen = 1;
  int count = 0;
};

// Key columns count from 1: column 3, length 2 of "a:22" gives "22".
std::string Slice(const std::string& r, int keycol, int keylen) {
  return r.substr(keycol - 1, keylen);
}

// The slices come back in ascending unsigned byte order and the whole
// records travel with their slices.
TEST_F(SortTable, OrdersWholeRecordsByTheirKeySlice) {
  struct Case {
    const char* name;
    int keycol, keylen;
    std::vector<std::string> recs;
  };
  const Case cases[] = {
      {"case and blanks", 1, 3, {"abc1", "ABC2", " AB3", "Zzz4", "zzz5", "0AB6"}},
      {"bytes above 127", 1, 1, {"\xE9x", "~y", "\x80z", "Az", "\x7F."}},
      {"mid-record key", 3, 2, {"a:22", "b:11", "c:33", "d:00", "e:11"}},
      {"two equal", 1, 1, {"x1", "x2"}},
      {"two in order", 1, 1, {"a2", "b1"}},
      {"two reversed", 1, 1, {"b1", "a2"}},
      {"three", 1, 1, {"c", "a", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.recs);
    Sort(c.keycol, c.keylen);
    std::vector<std::string> got = Records();
    std::vector<std::string> want = c.recs;
    // Sorting both copies by the whole record ignores position and shows that no record was lost
    // or mixed with another. The table is then read again, in its own order, for the key check.
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << "records were lost or split";
    got = Records();
    // std::string compares chars as unsigned bytes, so 0x80 and 0xE9 must come after 0x7F here.
    EXPECT_TRUE(std::is_sorted(got.begin(), got.end(),
                               [&](const std::string& a, const std::string& b) {
                                 return Slice(a, c.keycol, c.keylen) <
                                        Slice(b, c.keycol, c.keylen);
                               }));
  }
}

// Two records with equal keys swap places, because a pair stays as it is only when the first key
// is strictly smaller.
TEST_F(SortTable, EqualPairIsExchanged) {
  Load({"k1", "k2"});
  Sort(1, 1);
  EXPECT_EQ(Records(), (std::vector<std::string>{"k2", "k1"}));
}

TEST_F(SortTable, TablesOfZeroAndOneAreUntouched) {
  Load({"q9"});
  // The whole buffer is kept, so a write to the swap area would also be noticed, not just a change
  // to the table.
  const std::vector<uint8_t> before = buf;
  Sort(1, 2);
  EXPECT_EQ(buf, before);
  count = 0;
  Sort(1, 2);
  EXPECT_EQ(buf, before);
}

TEST_F(SortTable, RandomTablesSortLikeStdSort) {
  std::mt19937 rng(7);
  for (int n : {3, 4, 17, 100, 700}) {
    std::vector<std::string> recs;
    for (int i = 0; i < n; ++i) {
      std::string r(6, ' ');
      // Four letters out of five give 625 possible keys, so the 700-record table is bound to hold
      // duplicates.
      for (int k = 0; k < 4; ++k) r[k] = static_cast<char>('A' + rng() % 5);
      r[4] = static_cast<char>(i / 256);
      r[5] = static_cast<char>(i % 256);
      recs.push_back(r);
    }
    Load(recs);
    Sort(1, 4);
    std::vector<std::string> keys, want;
    for (const auto& r : Records()) keys.push_back(r.substr(0, 4));
    for (const auto& r : recs) want.push_back(r.substr(0, 4));
    std::sort(want.begin(), want.end());
    EXPECT_EQ(keys, want) << n;
  }
}

// Stack depth: shallow for distinct keys, count - 1 when all are equal; a
// stack of its own keeps the buffer above the swap area untouched.
TEST_F(SortTable, BoundaryStackDepth) {
  std::vector<std::string> ascending, equal;
  for (int i = 0; i < 600; ++i) {
    char key[8];
    // Zero padding makes byte order agree with numeric order.
    snprintf(key, sizeof key, "%05d", i);
    ascending.push_back(std::string(key) + "x");
    equal.push_back("SAME!" + std::string(1, static_cast<char>(i % 200)));
  }
  Load(ascending);
  // With a middle pivot, the parts of the sorted table end in turn at 601, 300, 150, 75, 37, 18,
  // 9, 4 and 2: nine entries.
  EXPECT_EQ(Sort(1, 5), 9);
  EXPECT_EQ(Records(), ascending);

  Load(equal);
  std::vector<uint16_t> stack(601, 0);
  const std::vector<uint8_t> above(buf.begin() + kSwap, buf.end());
  // With equal keys each pass splits off just one record. The part ends 601, 600 and so on down to
  // 3 pile up, which makes 599.
  EXPECT_EQ(Sort(1, 5, stack.data()), 599);
  // The first reclen bytes at kSwap are left out because the sort uses them to exchange records.
  EXPECT_EQ(std::vector<uint8_t>(buf.begin() + kSwap + reclen, buf.end()),
            std::vector<uint8_t>(above.begin() + reclen, above.end()));
  std::vector<std::string> got = Records(), want = equal;
  std::sort(got.begin(), got.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want);
}

TEST_F(SortTable, RemoveSortedRecord) {
  const std::vector<std::string> table = {"AA1", "BB2", "CC3", "CC4", "DD5", "EE6", "FF7"};
  struct Case {
    std::string key;
    int status;
    std::string removed;  // "" when nothing is removed
  };
  // A key shorter than the record matches by its leading bytes, so "A" removes AA1. "CC" fits both
  // CC3 and CC4; its empty third field means that either may go, not that nothing does.
  const Case cases[] = {
      {"AA1", 0, "AA1"}, {"FF7", 0, "FF7"}, {"DD5", 0, "DD5"}, {"BB2", 0, "BB2"},
      {"EE6", 0, "EE6"}, {"A", 0, "AA1"},   {"0", 2, ""},      {"ZZ", 2, ""},
      {"CC5", 2, ""},    {"BB3", 2, ""},    {"CC", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Load(table);
    const int status = RemoveSortedRecord(c.key, buf.data(), kBase, count, reclen);
    EXPECT_EQ(status, c.status);
    std::vector<std::string> got = Records();
    if (status != 0) {
      EXPECT_EQ(got, table);
      continue;
    }
    // Removal closes the gap by moving later records down, while count here still says 7.
    got.pop_back();  // the last place keeps its old bytes
    std::vector<std::string> want = table;
    if (!c.removed.empty()) {
      want.erase(std::find(want.begin(), want.end(), c.removed));
      EXPECT_EQ(got, want);
    } else {
      EXPECT_EQ(got.size(), 6u);
      EXPECT_EQ(std::count_if(got.begin(), got.end(),
                              [](const std::string& r) { return r.rfind("CC", 0) == 0; }),
                1);
    }
  }
  // An empty table answers 2, not found, and a table of one record must handle both a hit and a
  // miss.
  count = 0;
  EXPECT_EQ(RemoveSortedRecord("AA1", buf.data(), kBase, 0, 3), 2);
  Load({"MM1"});
  EXPECT_EQ(RemoveSortedRecord("MM1", buf.data(), kBase, 1, 3), 0);
  EXPECT_EQ(RemoveSortedRecord("MM2", buf.data(), kBase, 1, 3), 2);
}

TEST_F(SortTable, RemoveFromUnorderedTableStopsWithoutChange) {
  const std::vector<std::string> table = {"A", "Q", "B", "P", "C", "R", "D", "Z"};
  Load(table);
  const int status = RemoveSortedRecord("E", buf.data(), kBase, count, reclen);
  // The search relies on order, so its path through this table is not fixed. "E" is absent, and
  // either failure status is accepted as long as no byte moves.
  EXPECT_TRUE(status == 2 || status == 3) << status;
  EXPECT_EQ(Records(), table);
}

TEST(ByteCopies, CopyStringAndOverlappingMoves) {
  std::vector<uint8_t> b(32, '.');
  EXPECT_EQ(CopyStringToBuffer("", b.data(), 0), 1);
  EXPECT_EQ(b[0], '.');
  EXPECT_EQ(CopyStringToBuffer("abcdef", b.data(), 2), 0);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 10), "..abcdef..");
  // Copying upward from the front would read bytes already overwritten and give "..abababab".
  MoveBytes(b.data(), 2, 6, b.data(), 4);  // target above source
  EXPECT_EQ(std::string(b.begin(), b.begin() + 10), "..ababcdef");
  // Here the danger is reversed: copying from the back would overwrite source bytes before they
  // are read.
  MoveBytes(b.data(), 4, 6, b.data(), 1);  // target below source
  EXPECT_EQ(std::string(b.begin(), b.begin() + 10), ".abcdefdef");
  std::string other = "123";
  MoveBytes(reinterpret_cast<const uint8_t*>(other.data()), 0, 3, b.data(), 0);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "123c");
}

}  // namespace
}  // namespace qs
