#include "printing/bulk_mail_sort.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "printing/bulk_fixture.h"

namespace qs::testing {
namespace {

using std::string;
using std::vector;

// A label file of its own and the bulk-mail sort on it.
struct BulkRun : BulkWorld {
  void BuildAll() {
    Merge();
    bulk.Build(BulkSelection::kAllLabels);
  }
  void WriteBulkFile(const string& bytes) {
    std::ofstream(ts.DrivePath('B', "BULK.BMS"), std::ios::binary | std::ios::trunc) << bytes;
  }
  BulkMailSort bulk{sys()};
};

class BulkMailSortTest : public ::testing::Test, public BulkRun {};

struct GroupingCase {
  const char* name;
  vector<std::pair<int, string>> zips;  // count, ZIP, in ZIP order
  string marks;                         // expected mark of each entry, in file order
};

TEST(BulkMailSortGrouping, FiveDigitThenThreeDigitGroups) {
  const vector<GroupingCase> cases = {
      {"ten of one ZIP form a group", {{10, "12345"}}, string(10, '5')},
      {"nine do not, nor does their prefix", {{9, "12345"}}, string(9, '1')},
      // The prefix run starts with an entry marked "5": it counts, so nine
      // unmarked labels after it make ten.
      {"prefix counts its first entry marked 5",
       {{10, "12300"}, {9, "12399"}},
       string(10, '5') + string(9, '3')},
      // Entries marked "5" after the first do not count: 9 stays 9.
      {"later entries marked 5 do not count",
       {{9, "12300"}, {10, "12399"}},
       string(9, '1') + string(10, '5')},
      {"three-digit group across ZIPs",
       {{4, "45601"}, {3, "45602"}, {3, "45699"}, {2, "45700"}},
       string(10, '3') + "11"},
  };
  for (const GroupingCase& c : cases) {
    SCOPED_TRACE(c.name);
    BulkRun run;
    for (const auto& [count, zip] : c.zips) run.AddMany(count, zip, "SMITH");
    run.BuildAll();
    EXPECT_EQ(run.Marks(), c.marks);
    EXPECT_EQ(run.sys().browse().BulkMode, 2);
  }
}

TEST_F(BulkMailSortTest, HandsOutFiveThenThreeThenOneGroups) {
  // Added in reverse of their key order; distinct sort lines fix the order
  // within each group.
  const int32_t lone = Add("00001", "A");  // sorts first, handed out last
  vector<int32_t> threes(10), fives(10);
  for (int i = 9; i >= 0; --i) fives[i] = Add("22222", "C" + std::to_string(i));
  for (int i = 9; i >= 0; --i) threes[i] = Add(i < 5 ? "11100" : "11199", "B" + std::to_string(i));
  BuildAll();
  ASSERT_EQ(Marks(), "1" + string(10, '3') + string(10, '5'));
  vector<int32_t> want = fives;
  want.insert(want.end(), threes.begin(), threes.end());
  want.push_back(lone);
  EXPECT_EQ(HandOut(bulk), want);
  EXPECT_FALSE(bulk.Next()) << "nothing after the third sweep";
}

TEST_F(BulkMailSortTest, OneZipComesOutInSortLineOrder) {
  const int32_t zebra = Add("55555", "ZEBRA");
  const int32_t adams = Add("55555", "ADAMS");
  BuildAll();
  EXPECT_EQ(HandOut(bulk), (vector<int32_t>{adams, zebra}));
}

TEST_F(BulkMailSortTest, ShortZipsCompareAsStored) {
  const int32_t nine = Add("9", "A");
  const int32_t z1234 = Add("1234", "A");
  const int32_t z123 = Add("123", "A");
  const int32_t z10000 = Add("10000", "A");
  BuildAll();
  // "123  " < "1234 " (a space is below every digit) < "9    ".
  EXPECT_EQ(HandOut(bulk), (vector<int32_t>{z10000, z123, z1234, nine}));
  EXPECT_EQ(BulkBytes().substr(12, 8), "123  A 1");
}

TEST_F(BulkMailSortTest, OneLabelIsOneEntryMarkedOne) {
  const int32_t n = Add("60606", "ONLY");
  BuildAll();
  EXPECT_EQ(BulkBytes(), BulkEntry("60606", "ON", '1', n));
  EXPECT_EQ(HandOut(bulk), vector<int32_t>{n});
  EXPECT_EQ(bulk.entry_count(), 1);
}

TEST_F(BulkMailSortTest, SearchGroupCollectsOnlyItsMembers) {
  Add("10001", "A");
  const int32_t b = Add("20002", "B");
  const int32_t c = Add("20001", "C");
  Add("30003", "D");
  Merge();
  SearchGroup& g = sys().browse().group;
  g.SearchItems[2] = "2";
  g.PartialFlags[2] = 1;
  sys().browse().SeekMode = 0;
  sys().indexes.SeekIndex();
  ASSERT_EQ(sys().browse().ResultFlag, 0);
  g.GroupStart = g.LastHit;
  bulk.Build(BulkSelection::kSearchGroup);
  EXPECT_EQ(HandOut(bulk), (vector<int32_t>{c, b}));
}

TEST_F(BulkMailSortTest, ReuseHandsOutTheOlderSet) {
  const int32_t a = Add("10001", "A");
  const int32_t b = Add("20002", "B");
  BuildAll();
  Add("00000", "NEW");  // not in the set built before
  Merge();
  ts.term.Key("R");
  bulk.Build(BulkSelection::kAllLabels);
  EXPECT_EQ(HandOut(bulk), (vector<int32_t>{a, b}));
  EXPECT_EQ(sys().browse().BulkMode, 2);
}

TEST_F(BulkMailSortTest, ReuseSkipsLabelsDeletedSinceTheSort) {
  const int32_t a = Add("10001", "A");
  const int32_t b = Add("20002", "B");
  const int32_t c = Add("30003", "C");
  BuildAll();
  sys().labels.DeleteLabel(sys().file(), b);
  ts.term.Key("R");
  bulk.Build(BulkSelection::kAllLabels);
  EXPECT_EQ(HandOut(bulk), (vector<int32_t>{a, c}));
}

TEST_F(BulkMailSortTest, ReuseOfADamagedFileHandsOutOnlyGoodEntries) {
  const int32_t a = Add("10001", "A");
  const int32_t b = Add("20002", "B");
  const int32_t c = Add("30003", "C");
  Merge();
  // Marks 1, X, 5, 0, 3 and a label beyond the file, then 5 stray bytes.
  WriteBulkFile(BulkEntry("10001", "A ", '1', a) + BulkEntry("10002", "A ", 'X', a) +
                BulkEntry("20002", "B ", '5', b) + BulkEntry("20003", "B ", '0', b) +
                BulkEntry("30003", "C ", '3', c) + BulkEntry("40004", "D ", '5', 500) +
                BulkEntry("50005", "E ", '5', c).substr(0, 5));
  ts.term.Key("R");
  bulk.Build(BulkSelection::kAllLabels);
  EXPECT_EQ(bulk.entry_count(), 6);
  EXPECT_EQ(HandOut(bulk), (vector<int32_t>{b, c, a}));
}

TEST_F(BulkMailSortTest, ReusePromptOffersReturnAndR) {
  const int32_t a = Add("10001", "A");
  Merge();
  WriteBulkFile(BulkEntry("99999", "Z ", '1', 999));
  ts.term.Keys({"X", "\r"});  // X is ignored; Return sorts anew
  bulk.Build(BulkSelection::kAllLabels);

  const Screen& asked = ts.term.last_presented();
  EXPECT_EQ(asked.Text(24, 3, 6), "Return");
  EXPECT_EQ(asked.Text(24, 13, 19), "Bulk-sort new group");
  EXPECT_EQ(asked.Text(24, 39, 1), "R");
  EXPECT_EQ(asked.Text(24, 43, 37), "Re-use previous bulk-sorted label set");
  EXPECT_EQ(asked.cursor.row, 24);
  EXPECT_EQ(asked.cursor.col, 9);
  EXPECT_TRUE(asked.cursor.visible);
  EXPECT_EQ(ts.term.pending(), 0u) << "the prompt waited for Return past the X";
  // The old set was replaced by the new sort.
  EXPECT_EQ(BulkBytes(), BulkEntry("10001", "A ", '1', a));
}

TEST_F(BulkMailSortTest, EmptyFileSortsWithoutAsking) {
  const int32_t a = Add("10001", "A");
  BuildAll();  // no keys queued: a prompt would run out of keys
  EXPECT_EQ(HandOut(bulk), vector<int32_t>{a});
}

TEST_F(BulkMailSortTest, FailedWriteIsRetriedAtItsLocation) {
  const int32_t a = Add("10001", "A");
  const int32_t b = Add("20002", "B");
  Merge();
  ts.fs.Fail(FileCall::kWrite, 61, 1, 1, "BULK.BMS");  // disk full
  ts.term.Key("\r");  // Return on the error box: try the write again
  bulk.Build(BulkSelection::kAllLabels);
  EXPECT_NE(ts.term.last_presented().RowText(20).find("61/ 453"), string::npos)
      << ts.term.last_presented().Dump();
  EXPECT_EQ(BulkBytes(), BulkEntry("10001", "A ", '1', a) + BulkEntry("20002", "B ", '1', b));
}

}  // namespace
}  // namespace qs::testing
