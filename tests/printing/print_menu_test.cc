// The print menu over the record screen: start-up's status rows, the form
// arrows wrapping at 1 and 34, the status remarks of each kind of form, the
// lower-case keys, and leaving (records 1-3 written, the manager's header
// kept, "print unloading ... ", the shared BulkMode 0).
#include <gtest/gtest.h>

#include <string>

#include "platform/terminal.h"
#include "printing/form_status.h"
#include "printing/print_fixture.h"

namespace qs::testing {
namespace {

const std::string kForm1Name = "3-1/2 x 15/16 continuous labels, 1 across";

class PrintMenu : public PrintScenario {};

TEST_F(PrintMenu, StartUpDrawsCountStatusRowsAndPromptLines) {
  // What the label manager left: its message on row 8, its status column.
  ts.sys->con.Put(8, 61, "print loading ...   ", 13);
  for (int row = 15; row <= 17; ++row) ts.sys->con.Put(row, 61, std::string(20, 'x'), 14);
  ts.sys->con.Put(3, 3, "RECORD FORM", 14);
  EXPECT_FALSE(Run());

  EXPECT_EQ(Text(8, 61, 20), Padded(" 3", 20)) << Dump();
  EXPECT_EQ(Foreground(at(8, 62)), 13);
  EXPECT_EQ(Text(3, 3, 11), "RECORD FORM") << "the record form stays under the menu";
  EXPECT_EQ(Text(15, 61, 20), std::string(20, ' '));
  EXPECT_EQ(screen().RowText(16),
            Padded("     (for this form: return address n.a., message n.a.)", 80));
  EXPECT_EQ(screen().RowText(17), Padded(std::string("form ") + kArrow + " " + kForm1Name, 80));
  EXPECT_EQ(Text(18, 1, 16), std::string("spacing ") + kArrow + " SINGLE");
  EXPECT_EQ(Text(18, 26, 20), std::string("bulk mail sort ") + kArrow + " NO ");
  EXPECT_EQ(Text(19, 1, 80), std::string(80, ' ')) << "form 1 takes no return address";
  EXPECT_EQ(Foreground(at(17, 8)), 13);

  // Prompt lines.
  const std::string arrows = {static_cast<char>(27), ' ', kArrow};
  EXPECT_EQ(Text(24, 3, 3), arrows);
  EXPECT_EQ(Text(24, 9, 4), "Form");
  EXPECT_EQ(Text(24, 20, 1), "S");
  EXPECT_EQ(Text(24, 24, 5), "Setup");
  EXPECT_EQ(Text(24, 36, 1), "P");
  EXPECT_EQ(Text(24, 40, 5), "Print");
  EXPECT_EQ(Text(24, 52, 1), "H");
  EXPECT_EQ(Text(24, 56, 4), "Help");
  EXPECT_EQ(Text(24, 65, 6), "Return");
  EXPECT_EQ(Text(23, 74, 4), "Quit");
  EXPECT_EQ(Text(24, 74, 4), "this");
  EXPECT_EQ(Text(25, 74, 4), "menu");
  EXPECT_EQ(static_cast<uint8_t>(Text(23, 63, 1)[0]), 201) << "key box corner";
  EXPECT_EQ(Foreground(at(24, 56)), 11);
}

struct ArrowCase {
  int start;
  std::string key;
  int expected;
};

TEST_F(PrintMenu, ArrowsStepTheFormAndWrapAtOneAndThirtyFour) {
  const ArrowCase cases[] = {
      {1, keys::kLeft, 34}, {34, keys::kRight, 1}, {12, keys::kLeft, 11}, {12, keys::kRight, 13}};
  for (const ArrowCase& c : cases) {
    SCOPED_TRACE(c.start);
    term().Clear();
    EXPECT_FALSE(RunWith(Form(c.start), {c.key}));
    EXPECT_EQ(settings().FormNumber, c.expected);
    EXPECT_EQ(Text(17, 8, 56), prog.FormDescription.substr(0, 56));
    EXPECT_EQ(Foreground(at(17, 8)), 14) << "the new name is in the normal colour";
    EXPECT_EQ(Foreground(at(17, 1)), 13);
  }
  // The name shown is the help file's: form 34 is the five-line listing.
  EXPECT_FALSE(RunWith(Form(1), {keys::kLeft}));
  EXPECT_EQ(Text(17, 8, 47), "Five-line listing on 11 inch paper, 7 to a page");
}

struct RemarkCase {
  int form;
  const char* remarks;  // inside "(for this form:" ... ")"; nullptr: blank row
};

TEST_F(PrintMenu, RowSixteenNamesWhatTheFormLacksOrNeeds) {
  const RemarkCase cases[] = {
      {1, " return address n.a., message n.a."},
      {3, " return address n.a., message n.a., wide-col. printer req."},
      {10, " return address n.a., message n.a., 24 characters per line"},
      {12, " message n.a."},
      {13, " message n.a., wide-col. printer req."},
      {25, " return address n.a., message n.a., 2-sided printing"},
      {26, " 2-sided printing"},
      {28, nullptr},
      {29, nullptr},
      {30, " wide-col. printer req."},
      {32, " message n.a."},
      {34, " return address n.a., message n.a."},
  };
  for (const RemarkCase& c : cases) {
    SCOPED_TRACE(c.form);
    const std::string expected =
        c.remarks ? Padded(std::string("     (for this form:") + c.remarks + ")", 80)
                  : std::string(80, ' ');
    EXPECT_EQ(FormRemarks(c.form), expected);
    term().Clear();
    EXPECT_FALSE(RunWith(Form(c.form), {}));
    EXPECT_EQ(screen().RowText(16), expected);
  }
}

TEST_F(PrintMenu, SwitchesOfRowsEighteenAndNineteenFollowTheForm) {
  PrintSettings s = Form(9);
  s.LaserPrinter = 1;
  s.BulkMode = 1;
  s.LineSpacing = 2;
  EXPECT_FALSE(RunWith(s, {}));
  EXPECT_EQ(Text(18, 1, 16), std::string("spacing ") + kArrow + " DOUBLE");
  EXPECT_EQ(Text(18, 26, 20), std::string("bulk mail sort ") + kArrow + " YES");
  EXPECT_EQ(Text(18, 61, 19), std::string("laser printer ") + kArrow + " YES");
  EXPECT_EQ(Text(19, 1, 80), std::string(80, ' '));

  s = Form(26);
  s.PrintReturnAddress = 1;
  s.LaserPrinter = 1;  // no laser switch on this form
  s.LineSpacing = 7;   // nothing is written for a spacing other than 1 or 2
  term().Clear();
  EXPECT_FALSE(RunWith(s, {}));
  EXPECT_EQ(Text(18, 61, 20), std::string(20, ' '));
  EXPECT_EQ(Text(18, 1, 25), std::string(25, ' '));
  EXPECT_EQ(Text(19, 1, 26), std::string("print return address ") + kArrow + " YES");
  EXPECT_EQ(Text(19, 31, 19), std::string("print message ") + kArrow + " NO ");

  s = Form(12);  // return address, no message
  term().Clear();
  EXPECT_FALSE(RunWith(s, {}));
  EXPECT_EQ(Text(19, 1, 26), std::string("print return address ") + kArrow + " NO ");
  EXPECT_EQ(Text(19, 31, 19), std::string(19, ' '));
}

TEST_F(PrintMenu, LowerCaseKeysActAsCapitals) {
  // s: the setup menu; Return there comes back to the print menu.
  EXPECT_FALSE(RunWith(Form(1), {"s"}));
  EXPECT_EQ(Text(21, 7, 5), "Lines") << Dump();
  term().Clear();
  EXPECT_FALSE(RunWith(Form(1), {"s", keys::kReturn}));
  EXPECT_EQ(Text(24, 24, 5), "Setup");
  EXPECT_EQ(Text(21, 1, 80), std::string(80, ' '));

  // p: the form status and the print-selection menu; Return there comes
  // back to the print menu with columns 61-80 of rows 20-22 blanked.
  term().Clear();
  EXPECT_FALSE(RunWith(Form(1), {"p"}));
  EXPECT_EQ(Text(24, 7, 6), "Screen") << Dump();
  term().Clear();
  ts.sys->con.Put(21, 61, std::string(20, 'x'), 14);
  ts.sys->con.Put(20, 1, "kept", 14);
  EXPECT_FALSE(RunWith(Form(1), {"p", keys::kReturn}));
  EXPECT_EQ(Text(21, 61, 20), std::string(20, ' '));
  EXPECT_EQ(Text(20, 1, 4), "kept");
  EXPECT_EQ(Text(24, 40, 5), "Print");

  // h: help section 7 over the menu, and the menu back after it.
  term().Clear();
  const Screen before = [&] {
    EXPECT_FALSE(RunWith(Form(1), {}));
    return screen();
  }();
  term().Clear();
  EXPECT_FALSE(RunWith(Form(1), {"h"}));
  EXPECT_EQ(cs().ContextSection, kPrintHelpSection);
  EXPECT_NE(screen().RowText(24), before.RowText(24)) << "a help page is shown";
  term().Clear();
  EXPECT_FALSE(RunWith(Form(1), {"h", keys::kReturn}));
  EXPECT_EQ(screen().RowText(24), before.RowText(24)) << Dump();
  EXPECT_EQ(screen().RowText(17), before.RowText(17));
}

TEST_F(PrintMenu, OtherKeysAreIgnored) {
  cs().CurrentFg = 14;
  EXPECT_FALSE(RunWith(Form(5), {}));
  const Screen before = screen();
  term().Clear();
  cs().CurrentFg = 14;  // as the first run started
  EXPECT_FALSE(RunWith(Form(5), {"X", "1", keys::kUp, keys::kEsc, " "}));
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col)
      EXPECT_EQ(at(row, col), before.at(row, col)) << row << "," << col;
  EXPECT_EQ(settings().FormNumber, 5);
}

TEST_F(PrintMenu, LeavingWritesRecordsOneToThreeAndTurnsSharedBulkModeOff) {
  PrintSettings s = Form(12);
  s.BulkMode = 1;
  StoreSettings(s);
  const std::string header_before = FileRecord(1).substr(0, 60);
  const std::string tail_before = FileRecord(1).substr(135);
  ts.sys->browse().BulkMode = 1;
  // What the manager left below the record form: text, blanks in another
  // colour, reverse video, a blinking cell.
  ts.sys->con.Put(19, 1, "status", 14);
  ts.sys->con.Put(20, 1, std::string(80, ' '), 11);
  ts.sys->con.PutReverse(24, 3, "key", 14);
  ts.sys->con.PutBlink(25, 80, "*", 13);
  const Screen left = screen();
  cs().CurrentFg = cs().KeyLineFg;  // as the manager's key lines leave it

  // Right arrow to form 13, then S, S (spacing DOUBLE), Return, Return.
  term().Keys({keys::kRight, "S", "S", keys::kReturn, keys::kReturn});
  ASSERT_TRUE(Run()) << Dump();

  EXPECT_EQ(FileInt(1, 120), 13) << "FormNumber";
  EXPECT_EQ(FileInt(1, 122), 2) << "LineSpacing";
  EXPECT_EQ(FileInt(1, 124), 1) << "the saved bulk setting keeps its value";
  EXPECT_EQ(ts.sys->browse().BulkMode, 0);
  EXPECT_EQ(FileRecord(1).substr(0, 60), header_before);
  EXPECT_EQ(FileRecord(1).substr(135), tail_before);
  EXPECT_EQ(SavedSettings(), settings());

  EXPECT_EQ(Text(8, 61, 20), "print unloading ... ");
  EXPECT_TRUE(at(8, 61).attr & kBlinkBit);
  // Rows 16-25, which the print menu drew over, come back cell for cell,
  // but for the status column's rows 16-17, which start-up cleared.
  for (int row = 16; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) {
      if (row <= 17 && col >= 61) {
        EXPECT_EQ(at(row, col), (Cell{' ', ts.sys->con.AttributeFor(cs().NormalFg, false)}))
            << "row " << row << " col " << col;
        continue;
      }
      EXPECT_EQ(at(row, col), left.at(row, col)) << "row " << row << " col " << col;
    }
}

TEST_F(PrintMenu, HelpAndReturnGiveBackTheMenuCellForCell) {
  PrintSettings s = Form(30);
  s.BulkMode = 1;
  EXPECT_FALSE(RunWith(s, {}));
  const Screen menu = screen();
  term().Clear();
  EXPECT_FALSE(RunWith(s, {"H", keys::kRight, keys::kReturn}));
  EXPECT_EQ(screen(), menu) << Dump();
}

TEST_F(PrintMenu, ChangesAreNotWrittenBeforeLeaving) {
  StoreSettings(Form(1));
  term().Keys({keys::kRight, keys::kRight});
  EXPECT_FALSE(Run());
  EXPECT_EQ(settings().FormNumber, 3);
  EXPECT_EQ(FileInt(1, 120), 1);
}

TEST_F(PrintMenu, AnEmptyHelpFileGivesBlankFormNames) {
  std::filesystem::resize_file(ts.tmp.path() + "/LKSHELPF.TTT", 0);
  EXPECT_FALSE(RunWith(Form(7), {keys::kRight}));
  EXPECT_EQ(Text(17, 1, 63), std::string("form ") + kArrow + std::string(57, ' '));
  EXPECT_EQ(settings().FormNumber, 8);
}

}  // namespace
}  // namespace qs::testing
