#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "labeldata/group_cursor.h"
#include "labeldata/label_fixture.h"

namespace qs::testing {
namespace {

using std::string;
using std::vector;

// Six labels, three of them in the group of ST "NY" (the ST index orders
// them by ST, then by the sort line's first two characters).
class GroupCursorTest : public LabelFileTest {
 protected:
  void SetUp() override {
    LabelFileTest::SetUp();
    for (const char* name : {"SMITH", "ADAMS", "JONES"}) Save(MakeLabel(name, "NY"));
    for (const char* name : {"BAKER", "CLARK", "DAVIS"}) Save(MakeLabel(name, "CA"));
    indexes.RebuildIndexes();
    browse.group.SearchItems[1] = "NY  ";
  }
  string Name(int32_t n) {
    const string s = labels.ReadRecord(n).Field(1);
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
  // The members from `first` on until the cursor is done.
  vector<string> Walk(GroupCursor& c, bool first_found) {
    vector<string> met;
    for (bool found = first_found; found; found = c.Next()) met.push_back(Name(c.record()));
    EXPECT_TRUE(c.done());
    return met;
  }
  GroupCursor Cursor() { return GroupCursor(indexes, browse); }
};

TEST_F(GroupCursorTest, SearchWalksTheGroupInItsIndexOrderAndEndsContinueOff) {
  GroupCursor c = Cursor();
  ASSERT_TRUE(c.First());
  EXPECT_EQ(browse.group.ContinueSearch, 1);
  const int32_t start = browse.group.GroupStart;
  EXPECT_EQ(start, browse.group.LastHit);
  EXPECT_EQ(start, browse.IndexPosition);
  EXPECT_EQ(Walk(c, true), (vector<string>{"ADAMS", "JONES", "SMITH"}));
  EXPECT_EQ(browse.SortOrder, 2);
  EXPECT_EQ(browse.group.ContinueSearch, 0);
  EXPECT_EQ(browse.group.GroupStart, start);  // the replay's start stays
  EXPECT_EQ(browse.ResultFlag, 1);            // as the last search left it
}

TEST_F(GroupCursorTest, ReplayFromGroupStartMeetsTheSameMembers) {
  GroupCursor search = Cursor();
  ASSERT_TRUE(search.First());
  ASSERT_TRUE(search.Next());  // LastHit moves on; the replay starts over
  indexes.CloseIndex();
  GroupCursor replay = Cursor();
  const bool found = replay.FirstAtGroupStart();
  EXPECT_EQ(browse.group.LastHit, browse.group.GroupStart);
  EXPECT_EQ(Walk(replay, found), (vector<string>{"ADAMS", "JONES", "SMITH"}));
}

TEST_F(GroupCursorTest, EmptyGroupReplayWalksTheWholeSortLineIndex) {
  browse.group.Clear();
  GroupCursor c = Cursor();
  const bool found = c.FirstAtGroupStart();
  EXPECT_EQ(Walk(c, found),
            (vector<string>{"ADAMS", "BAKER", "CLARK", "DAVIS", "JONES", "SMITH"}));
  EXPECT_EQ(browse.SortOrder, 1);
}

TEST_F(GroupCursorTest, NoMemberLeavesTheCursorDone) {
  browse.group.SearchItems[1] = "TX  ";
  GroupCursor c = Cursor();
  EXPECT_FALSE(c.First());
  EXPECT_TRUE(c.done());
  EXPECT_EQ(browse.group.ContinueSearch, 0);
  // A replay past the index's end finds nothing either.
  browse.group.GroupStart = 99;
  EXPECT_FALSE(c.FirstAtGroupStart());
  EXPECT_TRUE(c.done());
}

}  // namespace
}  // namespace qs::testing
