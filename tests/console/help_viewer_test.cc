#include "console/help_viewer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/help_file.h"
#include "platform/printer.h"
#include "platform/scripted_terminal.h"
#include "platform/terminal.h"
#include "support/test_system.h"

namespace qs {
namespace {

// A printer whose user presses Esc once `lines` lines have come out: the
// Esc is waiting at the next printer pause, the pause prompt then gets Esc
// (back to the program) and the viewer Return.
class EscAfterLines : public Printer {
 public:
  EscAfterLines(ScriptedTerminal& term, int lines) : term_(term), lines_(lines) {}
  void Write(std::string_view bytes) override {
    output.append(bytes);
    for (char c : bytes)
      if (c == '\n' && --lines_ == 0) {
        term_.TypeAhead(keys::kEsc);
        term_.Key(keys::kEsc);     // at the pause prompt: back to the program
        term_.Key(keys::kReturn);  // then leave the viewer
      }
  }
  std::string output;

 private:
  ScriptedTerminal& term_;
  int lines_;
};

class ViewHelpTest : public ::testing::Test {
 protected:
  ViewHelpTest() { ts_.sys->help.Open("LKSHELPF.TTT"); }
  System& sys() { return *ts_.sys; }
  ConsoleState& cs() { return ts_.sys->cs(); }

  // Opens help section `section` with the keys given; the script may run
  // out inside the viewer, which leaves its screen to look at.
  void View(int section) {
    cs().ContextSection = static_cast<int16_t>(section);
    ViewHelp(sys());
  }
  void ViewUntilScriptEnds(int section) {
    cs().ContextSection = static_cast<int16_t>(section);
    EXPECT_THROW(ViewHelp(sys()), ScriptExhausted);
  }

  // The page that starts at record `first` as the printer gets it.
  std::string PrintedPage(int first, int lines) {
    std::string out;
    for (int k = 0; k < lines; ++k)
      out += sys().help.ReadLine(first + k / 5, k % 5 + 1).substr(0, 79) + "\r\n";
    return out;
  }

  testing::TestSystem ts_;
};

TEST_F(ViewHelpTest, OpensTheContextSectionWithItsKeyLine) {
  for (int section = 1; section <= 7; ++section) {
    ViewUntilScriptEnds(section);
    EXPECT_EQ(cs().HelpPage, kSectionTable[section - 1]);
    EXPECT_EQ(ts_.Row(1), sys().help.ReadLine(kSectionTable[section - 1], 1).substr(0, 80));
    EXPECT_EQ(ts_.Text(24, 3, 3), "\x1b \x1a");
    EXPECT_EQ(ts_.Text(24, 9, 12), "Next Section");
    EXPECT_EQ(ts_.Text(24, 28, 1), "P");
    EXPECT_EQ(ts_.Text(24, 32, 5), "Print");
    EXPECT_EQ(ts_.Text(24, 44, 6), "Return");
    EXPECT_EQ(ts_.Text(24, 53, 17), "Return to program") << ts_.screen().Dump();
  }
}

// The arrows page through the whole help text, across sections, and stop
// at its first and last page.
TEST_F(ViewHelpTest, ArrowsPageAcrossSectionsAndStopAtTheEnds) {
  const int last_page = kHelpLast - 4;
  struct Case {
    int section;
    std::string key;
    int presses;
    int expected;
  };
  const Case cases[] = {
      {2, keys::kLeft, 1, kSectionTable[1] - 5},          // into section 1
      {1, keys::kLeft, 1, kHelpFirst},                    // the contents page
      {1, keys::kLeft, 30, kHelpFirst},                   // and no further
      {4, keys::kRight, 1, kSectionTable[3] + 5},
      {6, keys::kRight, 30, last_page},                   // the last page
      {7, keys::kRight, 30, last_page},
      {3, keys::kUp, 3, kSectionTable[2]},                // not a viewer key
  };
  for (const Case& c : cases) {
    for (int i = 0; i < c.presses; ++i) ts_.term.Key(c.key);
    ViewUntilScriptEnds(c.section);
    EXPECT_EQ(cs().HelpPage, c.expected) << "section " << c.section;
    EXPECT_EQ(ts_.Row(1), sys().help.ReadLine(c.expected, 1).substr(0, 80));
    EXPECT_EQ(ts_.Text(24, 9, 12), "Next Section");
  }
}

// Whatever was on the screen, colours, frames and the cursor included, is
// back after Return; HelpPage names the last page shown.
TEST_F(ViewHelpTest, ReturnPutsTheScreenBackExactly) {
  Screen& screen = sys().con.screen();
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col)
      screen.at(row, col) = Cell{static_cast<uint8_t>(1 + (row * 31 + col * 7) % 254),
                                 static_cast<uint8_t>((row * 13 + col) % 256)};
  sys().con.ShowCursorAt(14, 42);
  cs().CurrentFg = 13;
  cs().TextRow = 9;
  cs().TextCol = 21;
  cs().ScreenText = "before";
  const Screen before = screen;

  ts_.term.Keys({keys::kRight, "P", keys::kLeft, keys::kLeft, keys::kReturn});
  View(5);
  EXPECT_EQ(ts_.screen(), before) << ts_.screen().Dump();
  EXPECT_EQ(cs().HelpPage, kSectionTable[4] - 5);
  EXPECT_EQ(cs().CurrentFg, 13);
  EXPECT_EQ(cs().TextRow, 9);
  EXPECT_EQ(cs().TextCol, 21);
  EXPECT_EQ(cs().ScreenText, "before");
}

TEST_F(ViewHelpTest, PrintSendsThePageAndAFormFeed) {
  ts_.term.Keys({keys::kRight, "p", keys::kReturn});
  View(7);
  const int page = kSectionTable[6] + 5;
  EXPECT_EQ(ts_.printer.output, PrintedPage(page, 25) + "\f");
  EXPECT_EQ(cs().HelpPage, page);
}

// Esc at the pause after a record stops the page there: whole records
// only, and no form feed. The viewer then waits on the same page.
TEST(ViewHelpPrint, EscAtAPauseStopsThePage) {
  for (int records : {1, 2, 5}) {
    testing::TestSystem ts;
    EscAfterLines printer(ts.term, records * 5);
    ts.sys = std::make_unique<System>(ts.term, printer, kManagerWorkBufferBytes,
                                      TrapKind::kManager);
    System& sys = *ts.sys;
    sys.help.Open("LKSHELPF.TTT");
    ts.term.Keys({"P"});
    sys.cs().ContextSection = 3;
    ViewHelp(sys);
    const int page = kSectionTable[2];
    std::string expected;
    for (int k = 0; k < records * 5; ++k)
      expected += sys.help.ReadLine(page + k / 5, k % 5 + 1).substr(0, 79) + "\r\n";
    EXPECT_EQ(printer.output, expected) << records << " records";
    EXPECT_EQ(sys.cs().HelpPage, page);
    EXPECT_EQ(ts.term.pending(), 0u);
    ts.sys.reset();  // before the printer it holds
  }
}

// A printer that is not ready shows the error box; Return prints the same
// line again and the page comes out whole, each line once. The box takes
// the save buffer over, yet the screen under the help still comes back.
TEST_F(ViewHelpTest, PrinterFailureRetriesTheLine) {
  sys().con.Put(3, 5, "under the help", 12);
  const Screen before = ts_.screen();
  ts_.printer.fail_code = err::kPrinterTimeout;
  ts_.printer.fail_times = 1;
  ts_.term.Keys({"P", keys::kReturn, keys::kReturn});
  View(2);
  EXPECT_EQ(ts_.printer.output, PrintedPage(kSectionTable[1], 25) + "\f");
  EXPECT_EQ(ts_.term.pending(), 0u);
  EXPECT_EQ(ts_.screen(), before) << ts_.screen().Dump();
}

// Whoever sets the save buffer up for itself while the help is shown (an
// error trap does) must not cost the caller its screen.
TEST(ViewHelpPrint, ScreenComesBackWhenTheSaveBufferWasTakenOver) {
  struct TakingPrinter : Printer {
    Console* con = nullptr;
    void Write(std::string_view) override {
      con->st().WindowMode = 0;
      con->st().WindowArg = 4008;
      con->SaveScreenArea();
    }
  } printer;
  testing::TestSystem ts;
  ts.sys = std::make_unique<System>(ts.term, printer, kManagerWorkBufferBytes, TrapKind::kManager);
  printer.con = &ts.sys->con;
  ts.sys->help.Open("LKSHELPF.TTT");
  ts.sys->con.Put(12, 30, "the caller's screen", 13);
  const Screen before = ts.screen();
  ts.term.Keys({"P", keys::kReturn});
  ViewHelp(*ts.sys);
  EXPECT_EQ(ts.screen(), before) << ts.screen().Dump();
  ts.sys.reset();
}

}  // namespace
}  // namespace qs
