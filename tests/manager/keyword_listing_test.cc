// The keyword listing: each keyword once in byte order on a page of 60
// cells, scrolling by rows, the printed list with its pages, stopping at
// the printer prompt and while printing, and the record screen put back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "manager/manager_fixture.h"
#include "platform/terminal.h"

namespace qs::testing {
namespace {

// Ten rows of six cells. PageOf and Page both build vectors of this length, so every comparison
// covers the blank cells too.
constexpr int kCells = 60;

// Fills a keyword out to ten characters with blanks on the right. The keyword may have at most
// ten: the subtraction is unsigned, so a longer one would ask for an enormous string.
std::string Pad10(const std::string& s) { return s + std::string(10 - s.size(), ' '); }

std::string NthKeyword(int n) {
  char buf[16];
  // The zero padding makes byte order equal number order up to 999: KW009 sorts before KW010, so
  // the lists from Keywords are already in listing order.
  std::snprintf(buf, sizeof buf, "KW%03d", n);
  return buf;
}
std::vector<std::string> Keywords(int count) {
  std::vector<std::string> v;
  // Numbering starts at 1 while positions start at 0, so a page that begins at position 6 begins
  // with KW007.
  for (int i = 1; i <= count; ++i) v.push_back(NthKeyword(i));
  return v;
}

class KeywordScenario : public ManagerScenario {
 protected:
  // A file whose labels hold `keywords`, four to a label.
  void CreateWithKeywords(const std::vector<std::string>& keywords) {
    CreateLabelFile();
    std::vector<LabelRecord> labels;
    // The last group may be short: nine keywords give labels of 4, 4 and 1. The min keeps the end
    // iterator inside the list.
    for (size_t i = 0; i < keywords.size(); i += 4) {
      std::vector<std::string> four(
          keywords.begin() + static_cast<long>(i),
          keywords.begin() + static_cast<long>(std::min(i + 4, keywords.size())));
      labels.push_back(MakeLabel(NthSortLine(static_cast<int>(i / 4) + 1), "", four));
    }
    // An empty list runs the loop zero times. This label gives the file a record all the same, so
    // the record screen has something to open on.
    if (labels.empty()) labels.push_back(MakeLabel("NO KEYWORDS"));
    AddLabels(labels);
  }
  // A file of one label for each list of keywords.
  void CreateWithLabels(const std::vector<std::vector<std::string>>& per_label) {
    CreateLabelFile();
    std::vector<LabelRecord> labels;
    // An empty inner list still makes a label, one without keywords. The numbered sort lines keep
    // the labels distinct and in order.
    for (size_t i = 0; i < per_label.size(); ++i)
      labels.push_back(MakeLabel(NthSortLine(static_cast<int>(i) + 1), "", per_label[i]));
    AddLabels(labels);
  }

  // The record screen, then K and `keys`.
  void OpenListing(const std::vector<std::string>& keys = {}) {
    // The record screen must be up before K can open the listing. All keys are queued before Run,
    // and the tests then read the screen as the last key left it. A failed ASSERT here leaves only
    // this helper, and the calling test carries on with its own checks.
    StartRecordScreen();
    term().Key("K");
    for (const std::string& k : keys) term().Key(k);
    ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd) << Dump();
  }

  // Cell i (0-59) of the page: rows 4, 6 ... 22, columns 1, 13 ... 61.
  std::string CellText(int i) { return Text(4 + 2 * (i / 6), 1 + 12 * (i % 6), 10); }
  // The page's keywords, blanks cut off; empty cells as "".
  std::vector<std::string> Page() {
    std::vector<std::string> cells;
    for (int i = 0; i < kCells; ++i) cells.push_back(Trimmed(CellText(i)));
    return cells;
  }
  // The page a list of keywords should fill, from its `first`.
  static std::vector<std::string> PageOf(const std::vector<std::string>& keywords,
                                         size_t first = 0) {
    // Starts as 60 empty strings, so cells past the last keyword are expected blank. With 61
    // keywords and first = 6, 55 cells are filled and the last five stay "".
    std::vector<std::string> cells(kCells);
    for (size_t i = 0; i < static_cast<size_t>(kCells) && first + i < keywords.size(); ++i)
      cells[i] = keywords[first + i];
    return cells;
  }

  // The printed list as it should come out for `keywords` (distinct, in
  // order): heading, two blank lines, pages of 25 lines of four keywords,
  // each line followed by a blank line, each page by a form feed.
  std::string ExpectedPrint(const std::vector<std::string>& keywords) {
    const std::string blank = "          \r\n";
    // The heading stands outside the page loop, so it is expected once, and a second page starts
    // directly with keywords. File name and date are literal text, so the scenario has to supply
    // exactly these.
    std::string out =
        "- - - index of keywords used in B:TEST.LKF, as of 01-25-1987 - - -\r\n" + blank + blank;
    size_t next = 0;
    // The test comes after the page, so no keywords still give one page. 100 keywords end after
    // one page because next is then 100, and 101 go round again for a second.
    do {
      // The lines are counted whether or not keywords remain. Five keywords give a line of four, a
      // line of one and 23 lines with nothing before the line end.
      for (int line = 0; line < 25; ++line) {
        for (int place = 0; place < 4 && next < keywords.size(); ++place)
          out += "  " + Pad10(keywords[next++]);
        out += "\r\n" + blank;
      }
      out += "\f";
    } while (next < keywords.size());
    return out;
  }
};

// --- The page -------------------------------------------------------------------

struct PageCase {
  const char* name;
  std::vector<std::vector<std::string>> labels;  // keywords of each label
  std::vector<std::string> cells;                // the page's first cells
};

// Each parameter struct needs its own class, because the class fixes the type GetParam returns.
// Deriving from KeywordScenario shares its helpers while the plain TEST_F cases stay in a suite of
// their own.
class KeywordPage : public KeywordScenario, public ::testing::WithParamInterface<PageCase> {};

TEST_P(KeywordPage, ShowsEachKeywordOnceInByteOrder) {
  const PageCase& c = GetParam();
  CreateWithLabels(c.labels);
  OpenListing();
  EXPECT_EQ(Page(), PageOf(c.cells)) << Dump();
}

// In AllTenCharactersAreCompared the two padded keywords first differ at the sixth character, a
// blank against C, and the blank sorts lower. The last case is one label with an empty keyword
// list, not a file without labels.
INSTANTIATE_TEST_SUITE_P(
    KeywordListing, KeywordPage,
    ::testing::Values(
        PageCase{"RepeatsAcrossLabelsShowOnce",
                 {{"ACME CO."}, {"DEALER"}, {"ACME CO."}, {"ACME CO."}},
                 {"ACME CO.", "DEALER"}},
        PageCase{"RepeatsWithinALabelShowOnce", {{"DEALER", "ACME", "DEALER"}}, {"ACME", "DEALER"}},
        PageCase{"AllTenCharactersAreCompared", {{"ACME CO."}, {"ACME"}}, {"ACME", "ACME CO."}},
        PageCase{"LowerCaseSortsAfterUpperCase",
                 {{"apple", "ZEBRA", "Mango"}},
                 {"Mango", "ZEBRA", "apple"}},
        PageCase{"NoKeywordsIsAnEmptyPage", {{}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeywordScenario, ListingScreenHasItsTitleAndKeyLine) {
  CreateWithKeywords({"ACME"});
  OpenListing();
  // The expected text keeps its 15 leading blanks, so this also checks that the title starts in
  // column 16.
  EXPECT_EQ(Trimmed(Text(1, 1, 80)),
            std::string(15, ' ') + "- - - index of keywords used in B:TEST.LKF - - -")
      << Dump();
  EXPECT_EQ(Text(24, 5, 3), "\x18 \x19");
  EXPECT_EQ(Text(24, 11, 4), "View");
  EXPECT_EQ(Text(24, 22, 1), "P");
  EXPECT_EQ(Text(24, 26, 5), "Print");
  EXPECT_EQ(Text(24, 38, 6), "Return");
  // The three words stand one below the other in column 47, and joining them leaves no blanks
  // between them.
  EXPECT_EQ(Text(23, 47, 4) + Text(24, 47, 4) + Text(25, 47, 4), "Quitthismenu");
  // Only the first cell holds a keyword. Checking the second as well, columns 13 to 22, shows that
  // empty cells are in reverse video too.
  for (int i = 0; i < 2; ++i)
    for (int col = 1 + 12 * i; col < 11 + 12 * i; ++col)
      EXPECT_TRUE(Reversed(screen().at(4, col))) << "cell " << i << " col " << col;
  EXPECT_EQ(Trimmed(Text(5, 1, 80)), "") << "the rows between the cells stay empty";
}

// --- Scrolling -------------------------------------------------------------------

const std::string Up = keys::kUp, Down = keys::kDown;

struct ScrollCase {
  const char* name;
  // The number of distinct keywords; 61 with two copies stores 122 entries.
  int keywords;
  std::vector<std::string> keys;
  size_t first;    // the keyword (from 0) the page then begins with
  int copies = 1;  // labels holding each keyword
};

class KeywordScroll : public KeywordScenario, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(KeywordScroll, MovesThePageByRows) {
  const ScrollCase& c = GetParam();
  const std::vector<std::string> keywords = Keywords(c.keywords);
  // The whole list is appended once per copy, so copies of a keyword lie 61 or 67 entries apart
  // and never share a label. The expected page is still taken from the distinct list.
  std::vector<std::string> stored;
  for (int copy = 0; copy < c.copies; ++copy)
    stored.insert(stored.end(), keywords.begin(), keywords.end());
  CreateWithKeywords(stored);
  OpenListing(c.keys);
  EXPECT_EQ(Page(), PageOf(keywords, c.first)) << Dump();
}

// The expected pages follow one rule: Down moves six keywords on while first + 60 is below the
// number of distinct keywords. With 61, the first Down goes to 6 and the second does nothing, as
// 66 is past the end. With 130, three Downs reach 18 and Up returns to 12.
INSTANTIATE_TEST_SUITE_P(
    KeywordListing, KeywordScroll,
    ::testing::Values(ScrollCase{"SixtyFillThePageAndDownDoesNothing", 60, {Down}, 0},
                      ScrollCase{"SixtyOneMoveUpOneRow", 61, {Down}, 6},
                      ScrollCase{"DownStopsWhenTheLastKeywordIsOnThePage", 61, {Down, Down}, 6},
                      ScrollCase{"UpOnTheFirstPageDoesNothing", 61, {Up}, 0},
                      ScrollCase{"UpComesBackARow", 130, {Down, Down, Down, Up}, 12},
                      ScrollCase{"UpStopsAtTheFirstPage", 130, {Down, Up, Up}, 0},
                      ScrollCase{"OtherKeysAreIgnored", 61, {"X", keys::kLeft, Down}, 6},
                      // Rows are six keywords, not six entries, when keywords repeat.
                      ScrollCase{"RepeatedKeywordsDown", 61, {Down}, 6, 2},
                      ScrollCase{"RepeatedKeywordsDownAndUp", 67, {Down, Down, Up}, 6, 3},
                      ScrollCase{"RepeatedKeywordsBackToTheFirstPage", 67, {Down, Up}, 0, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeywordScenario, SixtyKeywordsWithTheLastRepeatedDoNotScroll) {
  std::vector<std::vector<std::string>> per_label;
  const std::vector<std::string> keywords = Keywords(60);
  for (const std::string& k : keywords) per_label.push_back({k});
  // Makes 61 entries of 60 distinct keywords. A limit that counted entries would let Down scroll
  // here.
  per_label.push_back({keywords.back()});
  CreateWithLabels(per_label);
  OpenListing({Down});
  EXPECT_EQ(Page(), PageOf(keywords)) << "no row of blanks after the last keyword\n" << Dump();
}

// --- Leaving -------------------------------------------------------------------------

TEST_F(KeywordScenario, ReturnPutsTheRecordScreenBack) {
  CreateWithKeywords(Keywords(70));
  StartRecordScreen();
  term().Key("X");  // the key loop blanks row 16 after a key
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  // Taken after the X, so row 16 is already blank as it will be after K. A snapshot from before
  // any key could differ in that row alone.
  const Screen before = screen();
  const int16_t order = browse().SortOrder;
  // With 70 keywords Down really scrolls, so the record screen is restored from a moved listing.
  term().Keys({"K", Down, keys::kReturn});
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(screen(), before) << Dump();
  EXPECT_EQ(browse().SortOrder, order);

  // The record screen reads its own index again.
  term().Key(keys::kRight);
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_EQ(Trimmed(ShownSortLine()), NthSortLine(2)) << Dump();
}

// --- Printing ---------------------------------------------------------------------------

struct PrintCase {
  const char* name;
  int keywords;
};

class KeywordPrint : public KeywordScenario, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(KeywordPrint, PrintsPagesOfTwentyFiveLines) {
  const std::vector<std::string> keywords = Keywords(GetParam().keywords);
  CreateWithKeywords(keywords);
  // P brings up the printer prompt and Return there starts the printing.
  OpenListing({"P", keys::kReturn});
  EXPECT_EQ(ts.printer.output, ExpectedPrint(keywords));
  EXPECT_EQ(ts.printer.jobs, 1);
  EXPECT_EQ(Page(), PageOf(keywords)) << "back on the listing's first page\n" << Dump();
  EXPECT_EQ(Text(24, 26, 5), "Print");
}

INSTANTIATE_TEST_SUITE_P(KeywordListing, KeywordPrint,
                         ::testing::Values(PrintCase{"NoKeywordsIsOnePageOfEmptyLines", 0},
                                           PrintCase{"AFewKeywords", 5},
                                           PrintCase{"OneFullPage", 100},
                                           PrintCase{"OneMoreStartsASecondPage", 101}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeywordScenario, RepeatsOfTheLastKeywordStartNoNewPrintedPage) {
  std::vector<std::string> keywords = Keywords(100);
  std::vector<std::string> stored = keywords;
  // 102 entries but 100 distinct keywords, exactly one full page. The two repeats must not open
  // another page after the form feed.
  stored.push_back(keywords.back());
  stored.push_back(keywords.back());
  CreateWithKeywords(stored);
  OpenListing({"P", keys::kReturn});
  EXPECT_EQ(ts.printer.output, ExpectedPrint(keywords));
}

TEST_F(KeywordScenario, PrinterPromptShowsItsKeys) {
  CreateWithKeywords(Keywords(70));
  // No key answers the prompt, so the screen is read while it waits. The cursor belongs in column
  // 9, just after "Return" in columns 3 to 8.
  OpenListing({"P"});
  EXPECT_EQ(Text(24, 3, 6), "Return") << Dump();
  EXPECT_EQ(Text(24, 13, 21), "When printer is ready");
  EXPECT_EQ(Text(24, 41, 3), "Esc");
  EXPECT_EQ(Text(23, 47, 4) + Text(24, 47, 4) + Text(25, 47, 4), "Quitthismenu");
  EXPECT_TRUE(screen().cursor.visible);
  EXPECT_EQ(screen().cursor.row, 24);
  EXPECT_EQ(screen().cursor.col, 9);
}

TEST_F(KeywordScenario, EscAtThePrinterPromptGoesBackToTheFirstPage) {
  CreateWithKeywords(Keywords(70));
  // Down moves the page to KW007 first, so finding KW001 on top afterwards shows a return to the
  // start and not to the scrolled position. The X must leave the prompt standing.
  OpenListing({Down, "P", "X", keys::kEsc});
  EXPECT_EQ(ts.printer.output, "");
  EXPECT_EQ(Page(), PageOf(Keywords(70))) << Dump();
  EXPECT_EQ(Text(24, 26, 5), "Print");
}

TEST_F(KeywordScenario, EscWhilePrintingStopsAfterTheLine) {
  CreateWithKeywords(Keywords(70));
  StartRecordScreen();
  term().Keys({"K", "P", keys::kReturn});
  term().TypeAhead(keys::kEsc);  // pressed while the first line prints
  term().Key(keys::kEsc);        // at the pause prompt: stop
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  const std::string full = ExpectedPrint(Keywords(70));
  // KW004 is the last keyword of the first printed line. The marker includes the blank line after
  // it, so the expected output is the heading, its two blank lines and this one pair, with no form
  // feed.
  const std::string first_line_end = "KW004     \r\n          \r\n";
  ASSERT_NE(full.find(first_line_end), std::string::npos);
  EXPECT_EQ(ts.printer.output, full.substr(0, full.find(first_line_end) + first_line_end.size()));
  EXPECT_EQ(Page(), PageOf(Keywords(70))) << Dump();
  EXPECT_EQ(Text(24, 26, 5), "Print") << "the listing's key line is back";
}

TEST_F(KeywordScenario, PrinterFailureIsRetriedWithoutRepeatingOutput) {
  CreateWithKeywords(Keywords(9));
  StartRecordScreen();
  // As in the Return test, a key before the snapshot settles row 16, which lies within the rows
  // compared below.
  term().Key("X");
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  const Screen before = screen();
  ts.printer.fail_code = 27;  // out of paper, once
  ts.printer.fail_times = 1;
  term().Keys({"K", "P", keys::kReturn, keys::kReturn /* error box: retry */,
               keys::kReturn /* leave the listing */});
  ASSERT_EQ(Run(Next::kKeyLoop), Next::kEnd);
  EXPECT_FALSE(program_ended);
  // Without this check the test could pass with no failure at all, since the expected output is
  // the same as for an undisturbed print.
  EXPECT_EQ(ts.printer.fail_times, 0) << "the failure came";
  EXPECT_EQ(ts.printer.output, ExpectedPrint(Keywords(9)));
  // Rows 23 to 25 are left out of this comparison; the Return test compares the whole screen.
  for (int row = 1; row <= 22; ++row)
    EXPECT_EQ(ts.Row(row), before.RowText(row)) << "row " << row << "\n" << Dump();
}

}  // namespace
}  // namespace qs::testing
