// The screens behind the setup menu: the Lines screen's cells and cycle,
// the return-address and message screens (records 4-6 written when the
// message screen ends after Y), and the entries of forms 25, 30 and 32
// with the records they write.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/terminal.h"
#include "printing/print_fixture.h"

namespace qs::testing {
namespace {

class SetupScreens : public PrintScenario {};

TEST_F(SetupScreens, LinesScreenShowsItemsAndFormLines) {
  PrintSettings s = Form(1);
  s.ItemLine = {1, 2, 0, 12, 0, 0, 0, 0, 0, 3};
  s.KeywordChoice = 2;
  EXPECT_FALSE(RunWith(s, {"S", "L"}));
  EXPECT_EQ(Text(20, 1, 61), "For each item desired enter the print line it is to appear on");
  EXPECT_EQ(Text(21, 1, 34), " 5 lines available if single-space") << Dump();
  EXPECT_EQ(Text(22, 1, 34), " 3 lines available if double-space");
  EXPECT_EQ(Text(24, 3, 3), "Esc");
  EXPECT_EQ(Text(24, 9, 13), "When finished");
  EXPECT_EQ(Text(21, 41, 17), "1  address line 1");
  EXPECT_EQ(Text(23, 41, 2), "  ");
  EXPECT_EQ(Text(24, 41, 14), "12 city ST ZIP");
  EXPECT_TRUE(Reversed(at(21, 42))) << "a one-digit line keeps the cell's blank";
  EXPECT_EQ(Text(25, 44, 7), "ad line");
  EXPECT_EQ(Text(25, 51, 28), Padded("one-line advertising message", 28));
  EXPECT_TRUE(Reversed(at(25, 51)));
  EXPECT_EQ(Text(20, 69, 9), "SORT LINE");
  EXPECT_EQ(Text(24, 66, 13), "3  KEYWORD #2");
  EXPECT_EQ(Text(24, 78, 1), "2");
  EXPECT_TRUE(Reversed(at(24, 78)));
  EXPECT_EQ(Foreground(at(24, 69)), 13);
}

TEST_F(SetupScreens, LinesCycleReachesAdLineAndKeywordOnlyWhenTheyArePrinted) {
  // Return through items 1-4, 2 for the ad line, the ad text, Return
  // through items 6-9, 1 for KEYWORD, keyword 4, Return, then Esc at item 1.
  StoreSettings(Form(1));
  term().Keys({"S", "L", keys::kReturn, keys::kReturn, keys::kReturn, keys::kReturn, "2",
               keys::kReturn});
  term().Type("SALE TODAY");
  term().Keys({keys::kReturn, keys::kReturn, keys::kReturn, keys::kReturn, keys::kReturn, "1",
               keys::kReturn, "x", "4", keys::kReturn, keys::kEsc});
  EXPECT_FALSE(Run());
  EXPECT_EQ(settings().ItemLine, (std::array<int16_t, 10>{1, 2, 3, 4, 2, 0, 0, 0, 0, 1}));
  EXPECT_EQ(settings().AdLine, std::string("SALE TODAYdvertising message"));
  EXPECT_EQ(settings().KeywordChoice, 4);
  EXPECT_EQ(Text(21, 7, 5), "Lines") << "back on the setup menu";

  // With item 5 at 0 the ad line is never edited, but still read back.
  term().Clear();
  StoreSettings(Form(1));
  term().Keys({"S", "L", keys::kReturn, keys::kReturn, keys::kReturn, keys::kReturn,
               keys::kReturn, "Z", keys::kEsc});
  EXPECT_FALSE(Run());
  EXPECT_EQ(settings().ItemLine[5], 0) << "Z in SORT LINE's cell reads as 0";
  EXPECT_EQ(settings().AdLine, Padded("one-line advertising message", 28));

  // A space for the keyword gives KeywordChoice 0; Esc there ends the screen.
  term().Clear();
  PrintSettings s = Form(1);
  s.ItemLine[9] = 5;
  StoreSettings(s);
  term().Keys({"S", "L"});
  for (int i = 0; i < 10; ++i) term().Key(keys::kReturn);
  term().Keys({" ", keys::kEsc});
  EXPECT_FALSE(Run());
  EXPECT_EQ(settings().KeywordChoice, 0);
  EXPECT_EQ(settings().ItemLine[9], 5);
}

TEST_F(SetupScreens, ReturnAddressIsEditedAfterYAndSavedOnLeaving) {
  StoreSettings(Form(12));
  term().Keys({"S", "R", "y"});
  term().Type("ACME CO");
  term().Keys({keys::kReturn});
  term().Type("1 MAIN ST");
  term().Keys({keys::kEsc, keys::kReturn, keys::kReturn});
  ASSERT_TRUE(Run()) << Dump();
  EXPECT_EQ(settings().PrintReturnAddress, 1);
  EXPECT_EQ(FileRecord(3).substr(0, 60), Padded("ACME CO", 30) + Padded("1 MAIN ST", 30));
  EXPECT_EQ(FileInt(1, 126), 1);

  // N turns it off without editing; the status row follows.
  term().Clear();
  EXPECT_FALSE(RunWith(SavedSettings(), {"S", "R", "n"}));
  EXPECT_EQ(settings().PrintReturnAddress, 0);
  EXPECT_EQ(Text(19, 1, 26), std::string("print return address ") + kArrow + " NO ");
  EXPECT_EQ(settings().ReturnAddress[0], Padded("ACME CO", 30));
}

TEST_F(SetupScreens, MessageScreenWritesRecordsFourToSixWhenItEndsAfterY) {
  PrintSettings s = Form(28);
  s.MessageText[11] = Padded("OLD LAST LINE", 44);
  StoreSettings(s);
  term().Keys({"S", "M", "Y"});
  term().Type(std::string(44, 'A'));  // a whole line, split over two ranges
  term().Keys({keys::kEsc});
  EXPECT_FALSE(Run());
  EXPECT_EQ(SavedSettings().MessageText[0], std::string(44, 'A')) << "written at once";
  EXPECT_EQ(SavedSettings().MessageText[11], Padded("OLD LAST LINE", 44));
  EXPECT_EQ(settings().PrintMessage, 1);
  EXPECT_EQ(FileInt(1, 128), 0) << "PrintMessage waits for leaving";
  EXPECT_EQ(Text(19, 31, 19), std::string("print message ") + kArrow + " YES");
  EXPECT_EQ(Text(21, 7, 5), "Lines") << "the window is gone, the setup menu back";

  // N leaves records 4-6 as they are, even when the screen showed them.
  term().Clear();
  const std::string r4 = FileRecord(4);
  EXPECT_FALSE(RunWith(settings(), {"S", "M", "N"}));
  EXPECT_EQ(FileRecord(4), r4);
  EXPECT_EQ(settings().PrintMessage, 0);
}

TEST_F(SetupScreens, MessageScreenShowsTheRecordsInAFramedWindow) {
  PrintSettings s = Form(28);
  s.MessageText[0] = Padded("FIRST", 44);
  StoreSettings(s);
  EXPECT_FALSE(RunWith(s, {"S", "M"}));
  EXPECT_EQ(Text(9, 3, 5), "FIRST");
  EXPECT_EQ(static_cast<uint8_t>(at(8, 1).ch), 201) << Dump();
  EXPECT_EQ(static_cast<uint8_t>(at(21, 48).ch), 188);
  EXPECT_EQ(Text(22, 1, 1), "N");
  EXPECT_TRUE(Reversed(at(22, 1)));
  EXPECT_EQ(screen().cursor.row, 22);
  EXPECT_EQ(screen().cursor.col, 1);
}

TEST_F(SetupScreens, ChangeOfAddressFollowsLinesOnFormTwentyFive) {
  StoreSettings(Form(25));
  term().Keys({"S", "L", keys::kEsc});
  EXPECT_FALSE(Run());
  EXPECT_EQ(Text(20, 1, 48), "Enter the change-of-address information as shown");
  const char d = static_cast<char>(196);
  EXPECT_EQ(Text(21, 26, 19), std::string("  your name ") + std::string(6, d) + '\x10');
  EXPECT_EQ(Text(22, 26, 19),
            "old address " + std::string(5, d) + static_cast<char>(194) + '\x10');
  EXPECT_EQ(Text(25, 26, 19), std::string(17, ' ') + static_cast<char>(192) + '\x10');
  EXPECT_TRUE(Reversed(at(21, 46)));

  term().Clear();
  term().Keys({"S", "L", keys::kEsc});
  term().Type("PAT DOE");
  term().Keys({keys::kReturn, keys::kReturn, keys::kReturn});
  term().Type("9 NEW RD");
  term().Keys({keys::kEsc, keys::kReturn, keys::kReturn});
  ASSERT_TRUE(Run());
  EXPECT_EQ(FileRecord(2).substr(0, 30), Padded("PAT DOE", 30));
  EXPECT_EQ(FileRecord(2).substr(90, 30), Padded("9 NEW RD", 30));
}

TEST_F(SetupScreens, AReadOnlyLabelFileKeepsItsSettingsWithoutABox) {
  // The message screen ended after Y writes records 4-6, leaving the print
  // menu records 1-3: a file opened for reading only keeps what it has,
  // and no write-protect box comes up for any of them.
  StoreSettings(Form(28));
  const std::string host = ts.DrivePath('B', "TEST.LKF");
  const std::string before = ts.ReadHostFile(host);
  ts.sys->labels.Close();
  ts.fs.read_only_end = "TEST.LKF";
  ts.sys->labels.Open("B:TEST.LKF");
  term().Keys({"S", "M", "Y"});
  term().Type("PLEASE CALL");
  term().Keys({keys::kEsc, keys::kReturn, keys::kReturn});
  ASSERT_TRUE(Run()) << Dump();
  ASSERT_TRUE(ts.sys->labels.read_only());
  EXPECT_EQ(Dump().find("70/ 399"), std::string::npos) << Dump();
  EXPECT_EQ(term().pending(), 0u);
  EXPECT_EQ(settings().MessageText[0], Padded("PLEASE CALL", 44)) << "held for this run";
  EXPECT_EQ(ts.ReadHostFile(host), before);
}

TEST_F(SetupScreens, IdMailerAnswersSelectTheSourceAndGoOnToTheReturnMessage) {
  // N on the first question: the fixed text, shown as Y on the second.
  StoreSettings(Form(30));
  term().Keys({"S", "L", keys::kEsc, "N"});
  EXPECT_FALSE(Run());
  EXPECT_EQ(settings().IdSource, 2);
  EXPECT_EQ(Text(22, 24, 1), "N");
  EXPECT_EQ(Text(23, 24, 1), "Y");
  // The keyword number stands just past the caption's "#".
  EXPECT_EQ(Text(22, 26, 53),
            "Y (yes) or N (no) -- first 8 characters of KEYWORD #1") << Dump();
  EXPECT_TRUE(Reversed(at(22, 78)));
  EXPECT_FALSE(Reversed(at(22, 77)));
  EXPECT_EQ(Text(23, 26, 45), "Y (yes) or N (no) -- the following characters");

  // N on the second question selects the keyword; a space as its number
  // gives -16.
  term().Clear();
  StoreSettings(Form(30));
  term().Keys({"S", "L", keys::kEsc, keys::kReturn, " ", keys::kReturn, "N"});
  EXPECT_FALSE(Run());
  EXPECT_EQ(settings().IdSource, 1);
  EXPECT_EQ(settings().IdKeyword, -16);
  EXPECT_EQ(Text(22, 77, 2), "# ");

  // Fixed text: N, Return, Return, the text, Return, then Esc; on the
  // return-message screen Y, the message and Esc write records 7 and 8.
  term().Clear();
  StoreSettings(Form(30));
  term().Keys({"S", "L", keys::kEsc, "N", keys::kReturn, keys::kReturn});
  term().Type("ab12");
  term().Keys({keys::kReturn, keys::kEsc, "Y"});
  term().Type("PLEASE REPLY");
  term().Keys({keys::kEsc, keys::kReturn, keys::kReturn});
  ASSERT_TRUE(Run()) << Dump();
  EXPECT_EQ(SavedSettings().IdText, "AB12    ");
  EXPECT_EQ(SavedSettings().IdSource, 2);
  EXPECT_EQ(FileRecord(7).substr(0, 30), Padded("PLEASE REPLY", 30));
}

TEST_F(SetupScreens, ReturnMessageScreenReturnAfterNDoesNothingAndEscStillWrites) {
  PrintSettings s = Form(30);
  s.PrintReturnMessage = 0;
  s.ReturnMessage[6] = Padded("SEVENTH", 30);
  StoreSettings(s);
  // Straight through the I.D. questions with Esc.
  term().Keys({"S", "L", keys::kEsc, keys::kEsc, keys::kReturn});
  EXPECT_FALSE(Run());
  EXPECT_EQ(Text(20, 1, 1), "N");
  EXPECT_EQ(Text(20, 3, 17), "Y (yes) or N (no)");
  EXPECT_EQ(Text(21, 3, 25), "-- print a return message");
  EXPECT_EQ(Text(18, 43, 7), "SEVENTH") << Dump();
  EXPECT_EQ(screen().cursor.row, 20) << "Return after N waits again";

  // Esc rewrites records 7 and 8 from the screen (here: as read).
  term().Clear();
  LabelRecord r = ts.sys->labels.ReadRecord(8);
  r.bytes[0] = 'Q';  // a byte the settings own, changed behind the screen's back
  ts.sys->labels.WriteRecord(8, r);
  const std::string before = FileRecord(8);
  term().Keys({"S", "L", keys::kEsc, keys::kEsc, keys::kEsc});
  EXPECT_FALSE(Run());
  EXPECT_EQ(FileRecord(8), before) << "what was read is written back";
  EXPECT_EQ(settings().ReturnMessage[6].substr(0, 1), "Q");
  EXPECT_EQ(Text(21, 7, 5), "Lines");
}

struct CustomCase {
  std::vector<std::string> cells;  // typed into the cells in order, Return after each
  std::array<int16_t, 5> expected;
};

TEST_F(SetupScreens, CustomFormTakesEachCellOnItsOwnRules) {
  const CustomCase cases[] = {
      // An ordinary form.
      {{"12", "5", "3", "2", "1"}, {12, 5, 3, 2, 1}},
      // Impossible but accepted: the address below the end of a 5-line
      // form, the return address below the address.
      {{"5", "0", "50", "9", "60"}, {5, 0, 50, 9, 60}},
      // A negative number is refused and the cell edited again; a letter reads 0.
      {{"-3", "8", "X", "2", "+4", "1"}, {8, 0, 2, 4, 1}},
  };
  for (const CustomCase& c : cases) {
    term().Clear();
    StoreSettings(Form(32));
    term().Keys({"S", "L", keys::kEsc});
    for (const std::string& cell : c.cells) {
      term().Keys({keys::kDel, keys::kDel});
      term().Type(cell);
      term().Key(keys::kReturn);
    }
    term().Keys({keys::kEsc, keys::kReturn, keys::kReturn});
    ASSERT_TRUE(Run()) << Dump();
    EXPECT_EQ(SavedSettings().CustomForm, c.expected);
  }
}

TEST_F(SetupScreens, CustomFormEntryDrawsThePictureAndCells) {
  PrintSettings s = Form(32);
  s.CustomForm = {0, 7, -1, 0, 0};
  StoreSettings(s);
  term().Keys({"S", "L", keys::kEsc});
  EXPECT_FALSE(Run());
  EXPECT_EQ(Text(20, 1, 48), "Enter the number of lines or spaces as indicated") << Dump();
  EXPECT_EQ(Text(22, 24, 27), "0  total no. lines per form");
  EXPECT_EQ(Text(23, 24, 3), "7  ");
  EXPECT_EQ(Text(24, 24, 2), "  ") << "a value below 0 shows blank";
  EXPECT_EQ(Text(24, 62, 4), std::string("  ") + static_cast<char>(218) + '\x10');
  EXPECT_EQ(Text(24, 69, 11), "spaces over");
  EXPECT_EQ(Text(25, 69, 10), "lines down");
  EXPECT_EQ(Text(25, 27, 34), "if the form takes a return address");
  EXPECT_EQ(Text(17, 56, 16), std::string("ADDRESS   ") + '|' + "    |");
  EXPECT_EQ(static_cast<uint8_t>(at(14, 51).ch), 201);

  // Esc at once: the cells are read back (blank gives 0) and the window goes.
  term().Clear();
  ts.sys->con.Put(14, 51, "Z", 14);
  term().Keys({"S", "L", keys::kEsc, keys::kEsc});
  EXPECT_FALSE(Run());
  EXPECT_EQ(settings().CustomForm, (std::array<int16_t, 5>{0, 7, 0, 0, 0}));
  EXPECT_EQ(Text(14, 51, 1), "Z") << "the window is restored";
}

}  // namespace
}  // namespace qs::testing
