#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/help_file.h"
#include "manager/screens.h"
#include "platform/scripted_terminal.h"
#include "support/test_system.h"

namespace qs {
namespace {

using testing::TestSystem;

// The label manager started up (help file open, colour on), about to open
// the help table of contents from the start menu page.
class HelpContentsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(StartUp(sys()), Next::kTitlePage); }

  System& sys() { return *ts_.sys; }
  ConsoleState& st() { return ts_.sys->cs(); }
  std::string HelpBytes() const { return ts_.ReadHostFile(ts_.tmp.path() + "/LKSHELPF.TTT"); }
  // Line k (1-5) of help record n, all 82 bytes.
  std::string HelpLine(int n, int k) const {
    return HelpBytes().substr((n - 1) * kHelpRecordLength + (k - 1) * kHelpLineLength,
                              kHelpLineLength);
  }
  // True when the screen shows the help page that starts at record `first`.
  void ExpectPage(int first) const {
    for (int r = 0; r < 5; ++r)
      EXPECT_EQ(ts_.Text(5 * r + 1, 1, 79), HelpLine(first + r, 1).substr(0, 79))
          << "page " << first << "\n" << ts_.screen().Dump();
  }
  // Runs the table of contents until the script runs out; the screen is
  // then as the user would see it waiting for the next key.
  void RunUntilWaiting() { EXPECT_THROW(HelpContents(sys()), ScriptExhausted); }

  // What printing the whole help text must send: sheets of two halves of
  // five records, each line cut to 79 characters, each half followed by
  // four blank lines, each sheet by a form feed.
  std::string ExpectedPrintout() const {
    const std::string blank = std::string(10, ' ') + "\r\n";
    std::string out;
    const int sheets = (kHelpLast - kHelpFirst) / 10 + 1;
    int record = kHelpFirst;
    for (int sheet = 0; sheet < sheets; ++sheet) {
      for (int half = 0; half < 2; ++half) {
        for (int r = 0; r < 5; ++r, ++record) {
          if (record > kHelpLast) continue;
          for (int k = 1; k <= 5; ++k) out += HelpLine(record, k).substr(0, 79) + "\r\n";
        }
        for (int b = 0; b < 4; ++b) out += blank;
      }
      out += "\f";
    }
    return out;
  }

  TestSystem ts_;
};

TEST_F(HelpContentsTest, BlankFieldReturnsToTheStartMenu) {
  ts_.term.Key(keys::kReturn);
  EXPECT_EQ(HelpContents(sys()), Next::kStartMenu);
  ExpectPage(kHelpFirst);
  EXPECT_EQ(ts_.Text(24, 8, 62),
            "Type section no. then Return, or P to print, or Return to quit");
}

TEST_F(HelpContentsTest, SectionNumberInput) {
  struct Case {
    const char* typed;
    int section;  // 0: refused, -1: print prompt
  };
  const Case cases[] = {
      {"3 ", 3}, {" 3", 3}, {"07", 7}, {"1", 1},  {"6x", 6}, {"8", 0},  {"0", 0},
      {"12", 0}, {"x3", 0}, {"-1", 0}, {"P", -1}, {"p", -1}, {"p7", -1}, {"Px", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    ts_.term.Type(c.typed);
    ts_.term.Key(keys::kReturn);
    RunUntilWaiting();
    if (c.section > 0) {
      EXPECT_EQ(st().HelpPage, kSectionTable[c.section - 1]);
      ExpectPage(kSectionTable[c.section - 1]);
      EXPECT_EQ(ts_.Text(24, 9, 12), "Next section");
      EXPECT_EQ(ts_.Text(24, 37, 30), "To return to table of contents");
    } else if (c.section == 0) {
      // Still on the table of contents, the field cleared for a new try.
      ExpectPage(kHelpFirst);
      EXPECT_EQ(ts_.Text(24, 3, 2), "  ");
      EXPECT_EQ(ts_.screen().at(24, 3).attr & 0x70, 0x70) << "field not reverse video";
    } else {
      EXPECT_EQ(ts_.Text(24, 3, 6), "Return");
      EXPECT_EQ(ts_.Text(24, 13, 21), "When printer is ready");
      EXPECT_EQ(ts_.Text(24, 41, 3), "Esc");
      EXPECT_EQ(ts_.Text(23, 47, 4), "Quit");
      EXPECT_EQ(ts_.Text(24, 47, 4), "this");
      EXPECT_EQ(ts_.Text(25, 47, 4), "menu");
      const Cursor& cursor = ts_.term.last_presented().cursor;
      EXPECT_TRUE(cursor.visible);
      EXPECT_EQ(cursor.row, 24);
      EXPECT_EQ(cursor.col, 9);
    }
    EXPECT_TRUE(ts_.printer.output.empty());
  }
}

TEST_F(HelpContentsTest, RefusedInputCanBeTypedAgain) {
  ts_.term.Type("9");
  ts_.term.Key(keys::kReturn);
  ts_.term.Type("2");
  ts_.term.Key(keys::kReturn);
  RunUntilWaiting();
  EXPECT_EQ(st().HelpPage, kSectionTable[1]);
}

// The arrows page within the help text: never past its last page, and never
// back onto the table of contents page; Return goes back to the contents.
TEST_F(HelpContentsTest, SectionViewArrowLimits) {
  struct Case {
    int section;
    std::string arrow;
    int presses;
    int expected_page;
  };
  const Case cases[] = {
      {1, keys::kRight, 40, kHelpLast - 4},
      {7, keys::kRight, 3, kHelpLast - 4},
      {1, keys::kLeft, 3, kHelpFirst + 5},
      {7, keys::kLeft, 40, kHelpFirst + 5},
      {3, keys::kLeft, 1, kSectionTable[2] - 5},
      {3, keys::kRight, 1, kSectionTable[2] + 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "section " << c.section << " presses " << c.presses);
    ts_.term.Type(std::to_string(c.section));
    ts_.term.Key(keys::kReturn);
    for (int i = 0; i < c.presses; ++i) ts_.term.Key(c.arrow);
    RunUntilWaiting();
    EXPECT_EQ(st().HelpPage, c.expected_page);
    ExpectPage(c.expected_page);
    EXPECT_EQ(ts_.Text(24, 28, 6), "Return");
  }
}

TEST_F(HelpContentsTest, ReturnInTheSectionViewGoesBackToTheContents) {
  ts_.term.Type("5");
  ts_.term.Keys({keys::kReturn, keys::kRight, "x", keys::kReturn});
  RunUntilWaiting();
  ExpectPage(kHelpFirst);
  EXPECT_EQ(st().HelpPage, kHelpFirst);
}

TEST_F(HelpContentsTest, EscOnThePrintPromptPrintsNothing) {
  ts_.term.Type("P");
  ts_.term.Keys({keys::kReturn, "x", keys::kEsc});
  RunUntilWaiting();
  EXPECT_TRUE(ts_.printer.output.empty());
  EXPECT_EQ(ts_.Text(24, 8, 62),
            "Type section no. then Return, or P to print, or Return to quit");
  // The table of contents page stays above the prompt line.
  EXPECT_EQ(ts_.Text(1, 1, 79), HelpLine(kHelpFirst, 1).substr(0, 79));
}

TEST_F(HelpContentsTest, PrintsTheWholeHelpTextInSheets) {
  ts_.term.Type("P");
  ts_.term.Keys({keys::kReturn, keys::kReturn, keys::kReturn});
  EXPECT_EQ(HelpContents(sys()), Next::kStartMenu);
  const std::string& out = ts_.printer.output;
  EXPECT_EQ(out, ExpectedPrintout());
  // Sheet structure, stated directly: one form feed per sheet, each sheet
  // 2 x (25 + 4) lines, except that the last one has only the records left
  // (five lines each) and its 2 x 4 blank lines.
  size_t feeds = 0, start = 0;
  const size_t records = static_cast<size_t>(kHelpLast - kHelpFirst + 1);
  for (size_t at = out.find('\f'); at != std::string::npos; at = out.find('\f', start)) {
    const std::string sheet = out.substr(start, at - start);
    size_t lines = 0;
    for (size_t p = sheet.find("\r\n"); p != std::string::npos; p = sheet.find("\r\n", p + 2))
      ++lines;
    EXPECT_EQ(lines, 5 * std::min<size_t>(10, records - 10 * feeds) + 8) << "sheet " << feeds;
    ++feeds;
    start = at + 1;
  }
  EXPECT_EQ(feeds, static_cast<size_t>((kHelpLast - kHelpFirst) / 10 + 1));
  EXPECT_EQ(start, out.size()) << "output after the last form feed";
  EXPECT_EQ(ts_.printer.jobs, 1);
}

TEST_F(HelpContentsTest, PrintedPagesKeepTheirPageNumbers) {
  // Every help page's heading, as printed (79 characters), still names the
  // page and the section's page count.
  ts_.term.Type("P");
  ts_.term.Keys({keys::kReturn, keys::kReturn, keys::kReturn});
  EXPECT_EQ(HelpContents(sys()), Next::kStartMenu);
  const std::string& out = ts_.printer.output;
  for (int s = 1; s <= 7; ++s) {
    const int first = kSectionTable[s - 1];
    const int end = s < 7 ? kSectionTable[s] : kHelpLast + 1;
    const int pages = (end - first) / 5;
    for (int page = 1; page <= pages; ++page) {
      const std::string line = HelpLine(first + 5 * (page - 1), 1).substr(0, 79) + "\r\n";
      const std::string tail = "page " + std::to_string(page) + " of " + std::to_string(pages);
      SCOPED_TRACE("section " + std::to_string(s) + " page " + std::to_string(page));
      EXPECT_NE(out.find(line), std::string::npos);
      std::string text = line.substr(0, 79);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      ASSERT_GE(text.size(), tail.size());
      EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    }
  }
}

TEST_F(HelpContentsTest, PrinterNotReadyRetriesTheSameLine) {
  ts_.printer.fail_code = 24;
  ts_.printer.fail_times = 1;
  ts_.term.Type("P");
  // Return on the field, Return on the print prompt, Return in the error
  // box, Return on the blank field.
  ts_.term.Keys({keys::kReturn, keys::kReturn, keys::kReturn, keys::kReturn});
  EXPECT_EQ(HelpContents(sys()), Next::kStartMenu);
  EXPECT_EQ(ts_.printer.output, ExpectedPrintout());
}

TEST_F(HelpContentsTest, EscDuringPrintingStopsBeforeTheFormFeed) {
  ts_.term.Type("P");
  ts_.term.Keys({keys::kReturn, keys::kReturn});
  // Pressed while the first record prints: the pause prompt comes up, and
  // Esc there stops printing.
  ts_.term.TypeAhead(keys::kEsc);
  ts_.term.Keys({keys::kEsc});
  RunUntilWaiting();
  const std::string& out = ts_.printer.output;
  std::string first_record;
  for (int k = 1; k <= 5; ++k) first_record += HelpLine(kHelpFirst, k).substr(0, 79) + "\r\n";
  EXPECT_EQ(out, first_record);
  EXPECT_EQ(out.find('\f'), std::string::npos);
  // Back on the table of contents' prompt line.
  EXPECT_EQ(ts_.Text(24, 8, 62),
            "Type section no. then Return, or P to print, or Return to quit");
}

}  // namespace
}  // namespace qs
