// The setup menu: which keys each form shows, the switches rewriting only
// their value words, and R and M opening their screens on any form.
#include <gtest/gtest.h>

#include <string>

#include "platform/terminal.h"
#include "printing/print_fixture.h"

namespace qs::testing {
namespace {

class SetupMenu : public PrintScenario {};

// A one-letter key as it stands in its box, then its caption.
std::string Boxed(const char* key, const char* caption) {
  // Starting from a std::string makes each + a concatenation. The result is three characters
  // longer than key and caption together, so "L" with "Lines" gives the 9 that callers pass to
  // Text.
  return std::string(key) + " " + static_cast<char>(186) + " " + caption;
}

// What one form should show: true demands the boxed caption in its place, false demands that the
// place reads differently.
struct KeysCase {
  int form;
  bool lines, printer, return_address, message;
};

TEST_F(SetupMenu, KeysShownFollowTheForm) {
  const KeysCase cases[] = {{1, true, false, false, false},  {9, true, true, false, false},
                            {12, true, false, true, false},  {30, true, false, true, true},
                            {33, false, false, false, false}, {34, false, false, false, false}};
  for (const KeysCase& c : cases) {
    SCOPED_TRACE(c.form);
    term().Clear();
    // False because the keys run out with the setup menu still up, which leaves that menu on the
    // screen for the checks below.
    EXPECT_FALSE(RunWith(Form(c.form), {"S"}));
    // Comparing the match with the flag tests both directions, so a key shown on a form that
    // should hide it fails as well.
    EXPECT_EQ(Text(21, 3, 9) == Boxed("L", "Lines"), c.lines) << Dump();
    EXPECT_EQ(Text(21, 17, 11), Boxed("S", "Spacing"));
    EXPECT_EQ(Text(21, 35, 8), Boxed("B", "Bulk"));
    EXPECT_EQ(Text(21, 50, 19) == Boxed("P", "Printer control"), c.printer);
    EXPECT_EQ(Text(24, 3, 18) == Boxed("R", "Return address"), c.return_address);
    EXPECT_EQ(Text(24, 28, 11) == Boxed("M", "Message"), c.message);
    EXPECT_EQ(Text(24, 46, 8), Boxed("H", "Help"));
    EXPECT_EQ(Text(24, 61, 6), "Return");
    // The caption stands as four letters on each of three rows, joined here without spaces.
    EXPECT_EQ(Text(23, 70, 4) + Text(24, 70, 4) + Text(25, 70, 4), "Quitthismenu");
    if (!c.lines) {
      EXPECT_EQ(Text(20, 1, 14), std::string(14, ' '));
    }
  }
}

TEST_F(SetupMenu, SwitchesRewriteOnlyTheirValueWords) {
  PrintSettings s = Form(10);
  EXPECT_FALSE(RunWith(s, {"S"}));
  // A copy from a run with the same settings and no switch pressed, so later differences come from
  // the switches alone.
  const Screen before = screen();
  term().Clear();
  EXPECT_FALSE(RunWith(s, {"S", "s", "b", "p"}));
  EXPECT_EQ(settings().LineSpacing, 2);
  EXPECT_EQ(settings().BulkMode, 1);
  EXPECT_EQ(settings().LaserPrinter, 1);
  EXPECT_EQ(Text(18, 11, 6), "DOUBLE");
  EXPECT_EQ(Text(18, 43, 3), "YES");
  EXPECT_EQ(Text(18, 77, 3), "YES");
  EXPECT_EQ(Foreground(at(18, 11)), 14);
  EXPECT_EQ(Foreground(at(18, 43)), 14);
  EXPECT_EQ(Foreground(at(18, 1)), 13);
  for (int row = 16; row <= 25; ++row)
    for (int col = 1; col <= kCols; ++col) {
      // Six columns hold SINGLE or DOUBLE, three hold YES or NO. Only characters are compared
      // outside them, not colours.
      const bool word = row == 18 && ((col >= 11 && col <= 16) || (col >= 43 && col <= 45) ||
                                      (col >= 77 && col <= 79));
      if (!word) {
        EXPECT_EQ(at(row, col).ch, before.at(row, col).ch) << row << "," << col;
      }
    }

  // And back: every switch returns to its first value.
  term().Clear();
  // The first S opens the menu; the other two take LineSpacing from 1 to 2 and back to 1.
  EXPECT_FALSE(RunWith(s, {"S", "S", "S", "B", "B", "P", "P"}));
  EXPECT_EQ(Text(18, 11, 6), "SINGLE");
  // The trailing space matters: it overwrites the S of YES.
  EXPECT_EQ(Text(18, 43, 3), "NO ");
  EXPECT_EQ(Text(18, 77, 3), "NO ");
  EXPECT_EQ(settings().LineSpacing, 1);
  EXPECT_EQ(settings().BulkMode, 0);
  EXPECT_EQ(settings().LaserPrinter, 0);
}

TEST_F(SetupMenu, HiddenLinesAndPrinterKeysDoNothingButRAndMStillOpen) {
  EXPECT_FALSE(RunWith(Form(1), {"S", "P"}));
  EXPECT_EQ(settings().LaserPrinter, 0) << "no laser switch on form 1";
  term().Clear();
  EXPECT_FALSE(RunWith(Form(33), {"S", "L"}));
  EXPECT_EQ(Text(20, 1, 14), std::string(14, ' ')) << "no Lines screen on a listing";
  EXPECT_EQ(Text(21, 21, 7), "Spacing") << "still the setup menu";

  // R on form 1 (no return address): the screen opens and Y takes effect.
  term().Clear();
  EXPECT_FALSE(RunWith(Form(1), {"S", "r"}));
  EXPECT_EQ(Text(20, 3, 35), "Y (yes) or N (no) -- return address") << Dump();
  term().Clear();
  // Y starts the editing of the address, and Esc ends it with the switch still on.
  EXPECT_FALSE(RunWith(Form(1), {"S", "R", "Y", keys::kEsc}));
  EXPECT_EQ(settings().PrintReturnAddress, 1);
  // M on form 1 opens the message screen.
  term().Clear();
  EXPECT_FALSE(RunWith(Form(1), {"S", "m"}));
  EXPECT_EQ(Text(22, 3, 28), "Y (yes) or N (no) -- message");
}

TEST_F(SetupMenu, ReturnGoesBackToThePrintMenuWithTheNewStatus) {
  term().Keys({"S", "S", "B", keys::kReturn});
  EXPECT_FALSE(Run());
  EXPECT_EQ(Text(18, 1, 16), std::string("spacing ") + kArrow + " DOUBLE");
  // A switch paints its word in 14, so 13 here shows a fresh drawing and not the word left by the
  // setup menu.
  EXPECT_EQ(Foreground(at(18, 11)), 13) << "the status rows are drawn again";
  EXPECT_EQ(Text(24, 24, 5), "Setup");
  for (int row = 20; row <= 22; ++row) EXPECT_EQ(screen().RowText(row), std::string(80, ' '));
}

}  // namespace
}  // namespace qs::testing
