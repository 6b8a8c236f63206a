#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "labeldata/index_files.h"
#include "labeldata/label_fixture.h"
#include "labeldata/coding.h"

namespace qs::testing {
namespace {

using std::string;
using std::vector;

// Field widths of the search screen: an item typed without "?" is read
// back at the full width of its field.
constexpr int kItemWidth[6] = {30, 4, 10, 15, 8, 10};

class IndexSearchTest : public LabelFileTest {
 protected:
  void SetUp() override {
    LabelFileTest::SetUp();
    Save(MakeLabel("SMITH", "NY", "10001", "555-0001", "87-01-15", {"ACME CO.", "ACME INC."}));
    Save(MakeLabel("SMITHSON", "NY", "", "", "87-03-02", {"BETA"}));
    Save(MakeLabel("ADAMS", "CA", "90210", "555-0002", "86-12-31", {"ACME CO."}));
    Save(MakeLabel("JONES", "NY", "10002", "", "87-01-15", {"GAMMA"}));
    Save(MakeLabel("SMITH", "TX", "75001", "", "  -  -  ", {"ACME"}));
    Save(MakeLabel("BAKER", "", "", "", "  -  -  ", {}));
    indexes.RebuildIndexes();
  }
  // Sets item i: typed in full (padded to its field) or partial.
  void Item(int i, const string& text, bool partial = false) {
    string item = text;
    if (!partial) item.resize(kItemWidth[i], ' ');
    browse.group.SearchItems[i] = item;
    browse.group.PartialFlags[i] = partial ? 1 : 0;
  }
  // Runs the search and then Continue until the end of the group; returns
  // the sort lines (trimmed) of the labels met.
  vector<string> Group() {
    vector<string> met;
    browse.SeekMode = 0;
    browse.group.ContinueSearch = 0;
    browse.group.LastHit = 0;
    for (;;) {
      browse.ResultFlag = 0;
      indexes.SeekIndex();
      if (browse.ResultFlag) break;
      string s = labels.ReadRecord(browse.RecordNumber).Field(1);
      met.push_back(s.substr(0, s.find_last_not_of(' ') + 1));
      browse.group.ContinueSearch = 1;
      if (met.size() > 20) break;
    }
    return met;
  }
};

TEST_F(IndexSearchTest, GroupsAndTheirOrder) {
  struct ItemSpec {
    int index;
    string text;
    bool partial;
  };
  struct Case {
    const char* name;
    vector<ItemSpec> items;
    int order;
    vector<string> members;
  };
  const Case cases[] = {
      {"all empty: every label in sort order", {}, 1,
       {"ADAMS", "BAKER", "JONES", "SMITH", "SMITH", "SMITHSON"}},
      {"exact sort item", {{0, "SMITH", false}}, 1, {"SMITH", "SMITH"}},
      {"partial sort item", {{0, "SMITH", true}}, 1, {"SMITH", "SMITH", "SMITHSON"}},
      {"question mark alone in zip", {{2, "", true}}, 3, {"SMITH", "JONES", "SMITH", "ADAMS"}},
      {"st with keyword", {{1, "NY", false}, {5, "ACME", true}}, 2, {"SMITH"}},
      {"keyword met once per keyword", {{5, "ACME", true}}, 6, {"SMITH", "ADAMS", "SMITH", "SMITH"}},
      {"partial date", {{4, "87-0", true}}, 5, {"JONES", "SMITH", "SMITHSON"}},
      {"full date", {{4, "87-01-15", false}}, 5, {"JONES", "SMITH"}},
      {"lower case is not found", {{0, "smith", true}}, 1, {}},
      {"no such label", {{2, "99999", false}}, 3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    browse.group = SearchGroup();
    for (const ItemSpec& it : c.items) Item(it.index, it.text, it.partial);
    EXPECT_EQ(Group(), c.members);
    EXPECT_EQ(browse.SortOrder, c.order);
  }
}

// Each of the four keywords is searched, the last one too.
TEST_F(IndexSearchTest, KeywordFourAloneIsFound) {
  Save(MakeLabel("KEYFOUR", "", "", "", "  -  -  ", {"", "", "", "ZETA"}));
  indexes.RebuildIndexes();
  for (const bool partial : {false, true}) {
    SCOPED_TRACE(partial ? "partial" : "in full");
    browse.group = SearchGroup();
    Item(5, partial ? "ZE" : "ZETA", partial);
    EXPECT_EQ(Group(), vector<string>{"KEYFOUR"});
  }
}

TEST_F(IndexSearchTest, ContinueNeverGoesBack) {
  Item(0, "SMITH", true);
  browse.SeekMode = 0;
  indexes.SeekIndex();
  ASSERT_EQ(browse.ResultFlag, 0);
  const int32_t first = browse.IndexPosition;
  browse.group.ContinueSearch = 1;
  indexes.SeekIndex();
  ASSERT_EQ(browse.ResultFlag, 0);
  EXPECT_GT(browse.IndexPosition, first);
  EXPECT_EQ(browse.group.LastHit, browse.IndexPosition);
}

// A last hit at or beyond the end (also the largest number a damaged
// hand-over can bring) leaves nothing to continue with.
TEST_F(IndexSearchTest, ContinueFromTheEndFindsNothing) {
  for (const int32_t last : {6, 1000, INT32_MAX}) {
    SCOPED_TRACE(last);
    browse.group = SearchGroup();
    browse.group.ContinueSearch = 1;
    browse.group.LastHit = last;
    browse.SeekMode = 0;
    browse.ResultFlag = 0;
    indexes.SeekIndex();
    EXPECT_EQ(browse.ResultFlag, 1);
    EXPECT_EQ(browse.group.LastHit, last);
  }
}

TEST_F(IndexSearchTest, DeletedSinceTheLastMergeIsSkipped) {
  Delete(10);  // the first SMITH, still in the indexes
  Item(0, "SMITH", false);
  EXPECT_EQ(Group(), (vector<string>{"SMITH"}));
  EXPECT_NE(browse.RecordNumber, 10);
}

TEST_F(IndexSearchTest, OpenOnlyAndRefind) {
  browse.group = SearchGroup();
  browse.SeekMode = 1;
  indexes.SeekIndex();
  EXPECT_TRUE(indexes.IndexOpen());
  EXPECT_EQ(browse.IndexCount, 6);
  EXPECT_EQ(browse.SortOrder, 1);
  // Re-find each entry by its bytes, among equal key parts too.
  for (int32_t pos = 1; pos <= browse.IndexCount; ++pos) {
    browse.SeekMode = 1;
    indexes.SeekIndex();
    browse.SavedEntry = indexes.ReadEntry(pos);
    browse.SeekMode = 2;
    browse.IndexPosition = 0;
    browse.ResultFlag = 0;
    indexes.SeekIndex();
    EXPECT_EQ(browse.ResultFlag, 0);
    EXPECT_EQ(browse.IndexPosition, pos);
  }
  browse.SavedEntry = string(32, 'Q') + SingleIntBytes(10);
  browse.ResultFlag = 0;
  indexes.SeekIndex();
  EXPECT_EQ(browse.ResultFlag, 1);
}

// Entries naming records outside the file, and counts beyond the file, are
// never followed.
TEST_F(IndexSearchTest, DamagedIndexIsSafe) {
  string bytes = FileBytes("TEST.XSX");
  string bad = string("AAAAA") + string(27, ' ') + SingleIntBytes(99999);
  string bad2 = string("AAAAB") + string(27, ' ') + SingleIntBytes(3);
  PutFileBytes("TEST.XSX", bad + bad2 + bytes);
  st.IndexEntryCounts[0] = 1000;  // beyond the file
  browse.group = SearchGroup();
  const vector<string> got = Group();
  EXPECT_EQ(browse.IndexCount, 8);
  EXPECT_EQ(got.size(), 6u);
  string entry;
  LabelRecord label;
  EXPECT_FALSE(indexes.ReadEntryLabel(1, &entry, &label));
  EXPECT_FALSE(indexes.ReadEntryLabel(2, &entry, &label));
  EXPECT_TRUE(indexes.ReadEntryLabel(3, &entry, &label));
  EXPECT_EQ(label.Field(1).substr(0, 5), "ADAMS");
  EXPECT_EQ(indexes.ReadEntry(9), "");
  EXPECT_EQ(indexes.ReadEntry(0), "");
}

}  // namespace
}  // namespace qs::testing
