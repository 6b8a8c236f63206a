// The search group: the search screen, items read back from it, the order
// the first item chooses, the members met by S and C in that order, "not
// found !", "end of group !", labels deleted since the last rebuild, and
// the keyword order meeting a label once for each matching keyword.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/record_form.h"
#include "manager/manager_fixture.h"
#include "platform/terminal.h"

namespace qs::testing {
namespace {

// Stands in each unfilled position of the zip, telephone and action date fields. The sort, st and
// keyword fields show plain spaces there.
constexpr uint8_t kComb = kCombCell;

// One member for each of the six search fields, in a different order from the screen only in name.
// An empty zip keeps a label out of the ZIP order: a lone ? in the zip field meets five of these
// people and passes over JONES.
struct Person {
  const char* sort;
  const char* st;
  const char* zip;
  const char* phone;
  const char* date;  // YY-MM-DD or "" for none
  std::vector<std::string> keywords;
};

// Sort lines differ in their first two characters wherever two labels
// share a field, so the order of the index entries follows from the fields.
const std::vector<Person> kPeople = {
    {"SMITH", "NY", "10001", "555-1234", "87-01-15", {"ACME CO.", "ACME INC."}},
    {"SMITHSON", "NJ", "07001", "555-9999", "87-09-30", {"DEALER"}},
    {"SMYTHE", "PA", "19001", "", "87-10-01", {"ACME"}},
    {"JONES", "CA", "", "555-1234", "86-12-31", {}},
    {"ADAMS", "NY", "10002", "212-0000", "", {"DEALER"}},
    {"BAKER", "NY", "10003", "", "87-05-05", {"ACME"}},
};

LabelRecord PersonLabel(const Person& p) {
  LabelRecord r = MakeLabel(p.sort, "1 MAIN ST", p.keywords);
  r.SetField(6, p.st);
  r.SetField(7, p.zip);
  r.SetField(8, p.phone);
  // A person without a date gets kEmptyActionDate in the field, not an empty string. The
  // std::string makes both branches of the conditional one type.
  r.SetField(10, *p.date ? p.date : std::string(kEmptyActionDate));
  return r;
}

// Drives searches through scripted keys and reads the results from the screen and from
// browse().group. Each test calls CreatePeople and then StartRecordScreen before its first S, so
// the indexes are already built when the record screen comes up.
class SearchScenario : public ManagerScenario {
 protected:
  // A file of kPeople, sorted in; returns the record numbers in order.
  std::vector<int32_t> CreatePeople() {
    CreateLabelFile();
    std::vector<int32_t> numbers;
    for (const Person& p : kPeople) {
      const LabelRecord r = PersonLabel(p);
      // The number SaveLabel returns is needed to queue the addition, so the label is saved first.
      const int32_t n = sys().labels.SaveLabel(file(), r);
      QueueAddition(pending(), r, n);
      numbers.push_back(n);
    }
    // One rebuild after the loop gives the index positions the tests rely on. By sort line ADAMS
    // is 1, BAKER 2, JONES 3, SMITH 4, SMITHSON 5 and SMYTHE 6.
    sys().indexes.RebuildIndexes();
    return numbers;
  }

  // S, then the six fields as typed: each up to the last one typed is
  // ended with Return, that one with Esc (all empty: Esc in the sort field).
  void TypeSearch(const std::vector<std::string>& typed) {
    // For {"", "", "10001"} this ends as 2, and the keys are S, Return, Return, 10001, Esc. Empty
    // strings after the last typed one add no keys.
    int last = 0;
    for (int i = 0; i < static_cast<int>(typed.size()); ++i)
      if (!typed[i].empty()) last = i;
    term().Key("S");
    for (int i = 0; i <= last; ++i) {
      // An empty list still runs the loop once, for the Esc, so the index is checked before
      // typed[0] is read.
      if (i < static_cast<int>(typed.size())) term().Type(typed[i]);
      term().Key(i == last ? keys::kEsc : keys::kReturn);
    }
  }

  void Search(const std::vector<std::string>& typed) {
    TypeSearch(typed);
    // A failed ASSERT leaves only this function, and the calling test goes on with its own checks.
    // It also needs a void return type, which is why Search hands nothing back.
    ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd) << Dump();
  }

  // What the form shows of the member found: its sort line, and in the
  // keyword order the keyword at row 17.
  std::string Shown() {
    std::string s = Trimmed(ShownSortLine());
    // In keyword order the same label can be met twice, and the sort line alone would not tell the
    // two apart: SMITH/ACME CO. and SMITH/ACME INC.
    if (browse().SortOrder == 6) s += "/" + Trimmed(Text(17, 35, 10));
    return s;
  }

  // The members met by S with `typed` and then C until the group ends.
  std::vector<std::string> Walk(const std::vector<std::string>& typed) {
    std::vector<std::string> met;
    Search(typed);
    // Zero straight after the search means no member was found. The form then still shows what it
    // showed before, so it must not be read as a result.
    if (browse().group.ContinueSearch == 0) return met;
    met.push_back(Shown());
    // Stops a group that fails to end. The list then holds more members than the six people can
    // give, and the caller's comparison fails instead of the test hanging.
    for (int guard = 0; guard < 20; ++guard) {
      term().Key("C");
      // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
      EXPECT_EQ(Run(Next::kKeyLoop), Next::kEnd) << Dump();
      // The C that runs past the group leaves the last member on the form. Testing the flag before
      // Shown keeps that member from being listed twice.
      if (browse().group.ContinueSearch == 0) break;
      met.push_back(Shown());
    }
    return met;
  }
};

// --- The search screen ------------------------------------------------------

TEST_F(SearchScenario, ScreenShowsSixEmptyFieldsAndWaitsInTheSortField) {
  CreatePeople();
  StartRecordScreen();
  term().Key("S");
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);

  struct Caption {
    int row, col;
    const char* text;
  };
  for (const Caption& c :
       {Caption{9, 46, "search choices:"}, Caption{10, 46, "sort"}, Caption{11, 46, "st"},
        Caption{11, 66, "zip"}, Caption{12, 46, "telephone"}, Caption{13, 46, "action date"},
        Caption{14, 46, "keyword"}})
    EXPECT_EQ(Text(c.row, c.col, static_cast<int>(std::string(c.text).size())), c.text) << Dump();

  struct Field {
    int row, col, width;
    bool comb;
  };
  for (const Field& f : {Field{10, 51, 30, false}, Field{11, 51, 4, false}, Field{11, 71, 10, true},
                         Field{12, 56, 15, true}, Field{14, 54, 10, false}}) {
    // Each field must be blank over its whole width, which for zip and telephone means comb cells:
    // ten from column 71 and fifteen from column 56.
    EXPECT_EQ(Text(f.row, f.col, f.width),
              std::string(static_cast<size_t>(f.width), f.comb ? kComb : ' '))
        << "field at row " << f.row << "\n"
        << Dump();
    for (int col = f.col; col < f.col + f.width; ++col)
      EXPECT_TRUE(Reversed(screen().at(f.row, col))) << "row " << f.row << " col " << col;
  }
  // The two dashes of the date stand on the screen before anything is typed, so its eight columns
  // are three comb pairs with a dash between them.
  const std::string c2(2, static_cast<char>(kComb));
  EXPECT_EQ(Text(13, 58, 8), c2 + "-" + c2 + "-" + c2);

  EXPECT_EQ(Text(24, 3, 3), "Esc");
  EXPECT_EQ(Text(23, 9, 41), "After entering one or all sort/list items");
  EXPECT_EQ(Text(25, 9, 46), "(end partial item with ? for wild card search)");
  EXPECT_EQ(Trimmed(Text(24, 9, 71)), "") << "the record menu is gone";
  EXPECT_TRUE(screen().cursor.visible);
  EXPECT_EQ(screen().cursor.row, 10);
  EXPECT_EQ(screen().cursor.col, 51);
}

// --- Items taken from the screen ---------------------------------------------

struct ItemCase {
  const char* name;
  std::vector<std::string> typed;  // sort, st, zip, telephone, action date, keyword
  // Counts from zero, while SortOrder counts from one: the zip item is 2 here and gives order 3 in
  // the group cases.
  int field;                       // 0-5
  std::string item;
  // 1 when a ? was typed in the field, 0 for an exact item.
  int partial;
};

class SearchItems : public SearchScenario, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(SearchItems, AreReadBackAtFullWidthAndCutAtTheQuestionMark) {
  const ItemCase& c = GetParam();
  CreatePeople();
  StartRecordScreen();
  Search(c.typed);
  const SearchGroup& g = browse().group;
  EXPECT_EQ(g.SearchItems[c.field], c.item);
  EXPECT_EQ(g.PartialFlags[c.field], c.partial);
  // The five fields left alone must give empty items with no flag. Their spaces and comb cells are
  // not taken as something to match, although an exact item does keep its trailing spaces.
  for (int i = 0; i < 6; ++i) {
    if (i == c.field) continue;
    EXPECT_EQ(g.SearchItems[i], "") << "item " << i;
    EXPECT_EQ(g.PartialFlags[i], 0) << "item " << i;
  }
}

// An exact item keeps the width of its field: SMITH gets 25 spaces to fill 30, and 100 in the zip
// field gets 7 to fill 10. A ? ends the item just before itself, so SM?TH gives SM. In the date
// field typing passes over the dashes, so 870? is read back as 87-0.
INSTANTIATE_TEST_SUITE_P(
    SearchGroup, SearchItems,
    ::testing::Values(
        ItemCase{
            "ExactSortLineKeepsItsTrailingSpaces", {"SMITH"}, 0, "SMITH" + std::string(25, ' '), 0},
        ItemCase{"QuestionMarkCutsTheItem", {"SM?TH"}, 0, "SM", 1},
        ItemCase{"LowerCaseComesOutInCapitals", {"smith?"}, 0, "SMITH", 1},
        ItemCase{"ExactStHasFourCharacters", {"", "NY"}, 1, "NY  ", 0},
        ItemCase{
            "ZipCombCellsAreNotPartOfTheItem", {"", "", "100"}, 2, "100" + std::string(7, ' '), 0},
        ItemCase{"QuestionMarkAloneIsAnEmptyPartialItem", {"", "", "?"}, 2, "", 1},
        ItemCase{"TelephoneItem", {"", "", "", "555-?"}, 3, "555-", 1},
        ItemCase{"ActionDateTypedInFull", {"", "", "", "", "870115"}, 4, "87-01-15", 0},
        ItemCase{"PartialActionDateStepsOverTheDash", {"", "", "", "", "870?"}, 4, "87-0", 1},
        ItemCase{"KeywordItem", {"", "", "", "", "", "ACME?"}, 5, "ACME", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SearchScenario, CombCellsComeBackOverTheSpacesOfTheFieldsRead) {
  CreatePeople();
  StartRecordScreen();
  // Three comb fields are each filled in part. On the screen the rest of each field goes back to
  // comb cells, while the item taken from it holds spaces, as the date item below shows.
  Search({"", "", "100?", "555", "87"});
  const char comb = static_cast<char>(kComb);
  EXPECT_EQ(Text(11, 71, 10), "100?" + std::string(6, comb)) << Dump();
  EXPECT_EQ(Text(12, 56, 15), "555" + std::string(12, comb));
  EXPECT_EQ(Text(13, 58, 8), std::string("87-") + comb + comb + "-" + comb + comb);
  EXPECT_EQ(browse().group.SearchItems[4], "87-  -  ") << "an incomplete date is exact";
  // The typed 100? takes columns 71 to 74, so these are the six restored comb cells. They must
  // keep the reverse video of the field.
  for (int col = 75; col <= 80; ++col) EXPECT_TRUE(Reversed(screen().at(11, col)));
}

TEST_F(SearchScenario, ReturnThroughAllSixFieldsStartsAnotherRound) {
  CreatePeople();
  StartRecordScreen();
  // Round 1 ends with Return in the keyword field; in round 2 the sort item
  // still stands on the screen, an ST item is added and Esc searches.
  term().Key("S");
  term().Type("SMITH?");
  // The first Return ends the sort field and the other five pass st, zip, telephone, action date
  // and keyword. The Return after the loop then passes the sort field of round 2 and reaches st.
  for (int i = 0; i < 6; ++i) term().Key(keys::kReturn);
  term().Key(keys::kReturn);
  term().Type("NJ");
  term().Key(keys::kEsc);
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(browse().group.SearchItems[0], "SMITH");
  EXPECT_EQ(browse().group.SearchItems[1], "NJ  ");
  // Both items must hold for one label: SMITH and SMITHSON match the sort item, but only SMITHSON
  // is in NJ.
  EXPECT_EQ(Shown(), "SMITHSON") << Dump();
}

TEST_F(SearchScenario, FieldsAfterTheEscapeAreNotEditedButStillRead) {
  CreatePeople();
  StartRecordScreen();
  // Round 1 fills the zip field and goes round; in round 2 Esc in the sort
  // field searches with the zip item still on the screen.
  term().Key("S");
  term().Keys({keys::kReturn, keys::kReturn});
  term().Type("10001");
  // These end the zip, telephone, action date and keyword fields, which brings the cursor back to
  // the sort field.
  for (int i = 0; i < 4; ++i) term().Key(keys::kReturn);
  term().Key(keys::kEsc);
  term().Type("X");  // reaches the record screen's key loop, not a field
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(browse().group.SearchItems[2], "10001     ");
  // The sort and st fields are empty, so zip is the first item filled and sets the order.
  EXPECT_EQ(browse().SortOrder, 3);
  EXPECT_EQ(Shown(), "SMITH") << Dump();
  EXPECT_EQ(term().pending(), 0u);
}

// --- The group in each order -------------------------------------------------

struct GroupCase {
  const char* name;
  std::vector<std::string> typed;
  // The number, 1 to 6, of the first field with an item, or 1 when all are empty.
  int order;
  std::vector<std::string> members;  // in the order met
};

class SearchGroups : public SearchScenario, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(SearchGroups, AreMetInTheOrderOfTheFirstItem) {
  const GroupCase& c = GetParam();
  CreatePeople();
  StartRecordScreen();
  // The walk must come before the SortOrder check, since it is the search that sets the order. The
  // order still stands after the group has ended.
  EXPECT_EQ(Walk(c.typed), c.members);
  EXPECT_EQ(browse().SortOrder, c.order);
}

// Labels with the same key are met by sort line: NY gives ADAMS, BAKER, SMITH. Padding keeps exact
// items apart from longer ones, so SMITH does not match SMITHSON, nor the zip 100 match 10001. The
// date 870? takes 87-01-15, 87-05-05 and 87-09-30 but not 87-10-01. With ACME? alone SMITH comes
// twice, once per keyword entry; with NY typed as well the ST order is walked and SMITH comes
// once.
INSTANTIATE_TEST_SUITE_P(
    SearchGroup, SearchGroups,
    ::testing::Values(
        GroupCase{"AllEmptyIsEveryLabelBySortLine",
                  {},
                  1,
                  {"ADAMS", "BAKER", "JONES", "SMITH", "SMITHSON", "SMYTHE"}},
        GroupCase{"ExactSortLineIsOnlyThatLine", {"SMITH"}, 1, {"SMITH"}},
        GroupCase{"PartialSortLine", {"SMITH?"}, 1, {"SMITH", "SMITHSON"}},
        GroupCase{
            "TextAfterTheQuestionMarkIsIgnored", {"SM?TH"}, 1, {"SMITH", "SMITHSON", "SMYTHE"}},
        GroupCase{"ExactSt", {"", "NY"}, 2, {"ADAMS", "BAKER", "SMITH"}},
        GroupCase{"PartialSt", {"", "N?"}, 2, {"SMITHSON", "ADAMS", "BAKER", "SMITH"}},
        GroupCase{"ExactZip", {"", "", "10001"}, 3, {"SMITH"}},
        GroupCase{"ShortZipWithoutQuestionMarkFindsNothing", {"", "", "100"}, 3, {}},
        GroupCase{"PartialZip", {"", "", "100?"}, 3, {"SMITH", "ADAMS", "BAKER"}},
        GroupCase{"QuestionMarkAloneIsEveryLabelWithAZip",
                  {"", "", "?"},
                  3,
                  {"SMITHSON", "SMITH", "ADAMS", "BAKER", "SMYTHE"}},
        GroupCase{"ExactTelephone", {"", "", "", "555-1234"}, 4, {"JONES", "SMITH"}},
        GroupCase{"PartialTelephone", {"", "", "", "555-?"}, 4, {"JONES", "SMITH", "SMITHSON"}},
        GroupCase{"ExactActionDate", {"", "", "", "", "870115"}, 5, {"SMITH"}},
        GroupCase{"PartialActionDateIsMonthsOneToNine",
                  {"", "", "", "", "870?"},
                  5,
                  {"SMITH", "BAKER", "SMITHSON"}},
        GroupCase{"ExactKeywordIsNotItsLongerNeighbour",
                  {"", "", "", "", "", "ACME"},
                  6,
                  {"BAKER/ACME", "SMYTHE/ACME"}},
        GroupCase{"PartialKeywordMeetsALabelOncePerKeyword",
                  {"", "", "", "", "", "ACME?"},
                  6,
                  {"BAKER/ACME", "SMYTHE/ACME", "SMITH/ACME CO.", "SMITH/ACME INC."}},
        GroupCase{"StAndKeywordTogetherUseTheStOrder",
                  {"", "NY", "", "", "", "ACME?"},
                  2,
                  {"BAKER", "SMITH"}},
        GroupCase{"ItemsThatNoLabelHasTogether", {"SMITH?", "", "", "", "", "ACME"}, 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Results on the record screen ---------------------------------------------

TEST_F(SearchScenario, FirstMemberIsShownWithTheContinueBox) {
  CreatePeople();
  StartRecordScreen();
  Search({"", "N?"});
  // A reference into the browse state, so the checks after C below see the values that C has
  // changed.
  const SearchGroup& g = browse().group;
  EXPECT_EQ(g.ContinueSearch, 1);
  EXPECT_EQ(g.GroupStart, 2) << "SMITHSON is the second ST entry (after CA)";
  EXPECT_EQ(g.LastHit, 2);
  EXPECT_EQ(browse().IndexPosition, 2);
  EXPECT_EQ(browse().RecordShown, 1);
  EXPECT_EQ(Text(16, 63, 1), "C") << Dump();
  EXPECT_EQ(Text(15, 67, 8), "Continue");
  EXPECT_EQ(Text(17, 67, 6), "search");
  EXPECT_EQ(Trimmed(Text(17, 1, 44)), "*** labels now showing by ST          ***");
  EXPECT_EQ(Text(8, 61, 3), " 6 ") << "the record count is back";

  // C moves LastHit on but keeps where the group began.
  term().Key("C");
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(Shown(), "ADAMS");
  EXPECT_EQ(g.GroupStart, 2);
  // The ST entries run JONES in CA, SMITHSON in NJ, then ADAMS in NY, so the next hit is position
  // 3.
  EXPECT_EQ(g.LastHit, 3);
}

TEST_F(SearchScenario, NothingFoundLeavesTheFormAndOffersNoContinue) {
  CreatePeople();
  StartRecordScreen();
  // Taken before the search, because a search that finds nothing must put the same sort line back
  // on the form.
  const std::string form_before = Text(2, 3, 30);
  Search({"NOBODY?"});
  EXPECT_EQ(Text(16, 61, 11), "not found !") << Dump();
  EXPECT_EQ(Text(2, 3, 30), form_before);
  EXPECT_EQ(browse().IndexPosition, 0);
  EXPECT_EQ(browse().group.ContinueSearch, 0);
  EXPECT_NE(Text(15, 67, 8), "Continue");
}

TEST_F(SearchScenario, EndOfGroupKeepsTheLastMemberAndTheItems) {
  CreatePeople();
  StartRecordScreen();
  Search({"SMITH?"});
  // The first C goes from SMITH to SMITHSON. The second finds no further match and ends the group.
  term().Keys({"C", "C"});
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(Text(16, 61, 14), "end of group !") << Dump();
  EXPECT_EQ(Trimmed(Text(15, 61, 20)), "") << "the continue box is gone";
  EXPECT_EQ(Trimmed(Text(17, 61, 20)), "");
  EXPECT_EQ(Shown(), "SMITHSON");
  EXPECT_EQ(browse().IndexPosition, 5) << "SMITHSON's sort-line entry";
  const SearchGroup& g = browse().group;
  EXPECT_EQ(g.ContinueSearch, 0);
  EXPECT_EQ(g.SearchItems[0], "SMITH");
  // SMITH, where the group began, comes after ADAMS, BAKER and JONES in the sort-line order.
  // Reaching the end leaves this value alone.
  EXPECT_EQ(g.GroupStart, 4);

  // C is no longer offered: it does nothing.
  const Screen before = screen();
  term().Key("C");
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(screen(), before) << Dump();

  // S starts a new search with empty fields.
  term().Key("S");
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(Text(10, 51, 30), std::string(30, ' ')) << Dump();
  EXPECT_EQ(Text(11, 71, 10), std::string(10, static_cast<char>(kComb)));
  // The keys run out in the sort field, before any item has been read. The old items and positions
  // are therefore cleared when the search screen opens, not when Esc ends it.
  EXPECT_EQ(g.SearchItems[0], "");
  EXPECT_EQ(g.GroupStart, 0);
  EXPECT_EQ(g.LastHit, 0);
}

TEST_F(SearchScenario, KeywordOrderShowsTheKeywordAndItsNotice) {
  CreatePeople();
  StartRecordScreen();
  // ACME C matches ACME CO. but not ACME INC., so SMITH is met through one keyword only.
  Search({"", "", "", "", "", "ACME C?"});
  EXPECT_EQ(Shown(), "SMITH/ACME CO.") << Dump();
  for (int col = 35; col <= 44; ++col) EXPECT_TRUE(Reversed(screen().at(17, col)));
  EXPECT_EQ(Text(18, 1, 42), ">>> labels will show once for each keyword");
  EXPECT_EQ(Text(19, 4, 45), " they contain that matches the search group! ");
  EXPECT_EQ(Text(19, 49, 3), "<<<");
  EXPECT_EQ(Text(17, 1, 33), "*** labels now showing by KEYWORD");
}

TEST_F(SearchScenario, NewSearchClearsTheKeywordNotice) {
  CreatePeople();
  StartRecordScreen();
  Search({"", "", "", "", "", "ACME?"});
  // Starts from the screen the keyword search left, with no StartRecordScreen between, so the
  // notice can only have been cleared by this search.
  Search({"SMITH"});
  EXPECT_EQ(Trimmed(Text(18, 1, 60)), "") << Dump();
  EXPECT_EQ(Trimmed(Text(19, 1, 60)), "");
  EXPECT_EQ(Trimmed(Text(17, 1, 60)), "*** labels now showing by SORT LINE   ***");
}

TEST_F(SearchScenario, LabelDeletedSinceTheLastRebuildIsSkipped) {
  const std::vector<int32_t> numbers = CreatePeople();
  const LabelRecord gone = sys().labels.DeleteLabel(file(), numbers[0]);  // SMITH
  // Queued without a rebuild afterwards, which leaves index entries that point to a label no
  // longer in the file.
  QueueDeletion(pending(), gone, numbers[0]);
  StartRecordScreen();
  ASSERT_EQ(pending().PendingDeletes, 1) << "the index still holds SMITH";
  // By sort line the stale SMITH entry comes first in the group, so the search must step over it
  // to find its first member. In the keyword walk below SMITH has two stale entries, and both must
  // be passed over.
  EXPECT_EQ(Walk({"SMITH?"}), std::vector<std::string>{"SMITHSON"});
  EXPECT_EQ(Walk({"", "", "", "", "", "ACME?"}),
            (std::vector<std::string>{"BAKER/ACME", "SMYTHE/ACME"}));
}

TEST_F(SearchScenario, RecordScreenStepsInTheGroupsOrderAfterwards) {
  CreatePeople();
  StartRecordScreen();
  Search({"", "", "?"});
  ASSERT_EQ(Shown(), "SMITHSON");
  // After SMITHSON the next sort line would be SMYTHE, while the next zip after 07001 is 10001,
  // which is SMITH. The two orders thus give different answers here.
  term().Key(keys::kRight);
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(Shown(), "SMITH") << "the next ZIP, not the next sort line";
  EXPECT_EQ(Trimmed(Text(17, 1, 44)), "*** labels now showing by ZIP         ***");
}

}  // namespace
}  // namespace qs::testing
