#include "printing/bulk_mail_sort.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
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

// A build killed at any of its writes (the process gone, nothing cleaned
// up) leaves no set under the file's name: the next run sorts anew without
// offering one, and clears the scratch and temporary files the dead build
// left.
TEST_F(BulkMailSortTest, ABuildKilledAtAnyWriteIsNeverOfferedAgain) {
  // More entries than one block of the file's writes, in five runs.
  constexpr int kLabels = 4500;
  for (int i = 0; i < kLabels; ++i) Add(std::to_string(10000 + i % 97 * 111), "S");
  Merge();
  bulk.run_keys = 1000;
  const string bms = ts.DrivePath('B', "BULK.BMS");
  int total = 0;
  ts.fs.watch = [&](FileCall kind, const string&) { total += kind == FileCall::kWrite; };
  bulk.Build(BulkSelection::kAllLabels);
  ts.fs.watch = nullptr;
  const string whole = BulkBytes();
  ASSERT_EQ(whole.size(), kLabels * 12u);
  ASSERT_GT(total, 10);

  for (int kill_at = 1; kill_at <= total; ++kill_at) {
    SCOPED_TRACE(::testing::Message() << "killed at write " << kill_at << " of " << total);
    std::filesystem::remove(bms);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int writes = 0;
      ts.fs.watch = [&](FileCall kind, const string&) {
        if (kind == FileCall::kWrite && ++writes == kill_at) ::_exit(9);
      };
      BulkMailSort dying(sys());
      dying.run_keys = 1000;
      dying.Build(BulkSelection::kAllLabels);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 9);
    EXPECT_EQ(BulkBytes(), "") << "no part of a set under the name";

    BulkMailSort next(sys());  // no key queued: a prompt would run out of keys
    next.Build(BulkSelection::kAllLabels);
    EXPECT_EQ(next.entry_count(), kLabels);
    EXPECT_EQ(BulkBytes(), whole);
    for (const auto& f : std::filesystem::directory_iterator(ts.DrivePath('B', "")))
      EXPECT_NE(f.path().filename().string()[0], '.') << f.path();  // no temporary
    EXPECT_FALSE(std::filesystem::exists(ts.DrivePath('B', "BULK.BMR")));
  }
}

}  // namespace
}  // namespace qs::testing
