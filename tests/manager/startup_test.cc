/*
 * Runs the label manager from its start to the title page and start menu, with keys from a
 * scripted terminal and a real help file in a temporary directory. The colour preference is
 * written into the help file's last whole record, StartUp reads it into the console state, and the
 * page functions act on keys and return the next step as a Next value. StartUp therefore has to
 * run before a page is called, and the flag has to be written before StartUp. Other tests cover
 * the return from printing, a help file copied in at start, and a help file that is absent or
 * empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "console/help_file.h"
#include "console/help_file_setup.h"
#include "manager/screens.h"
#include "platform/error_trap.h"
#include "platform/scripted_terminal.h"
#include "support/test_system.h"

namespace qs {
namespace {

using testing::TestSystem;

constexpr int kRecord = kHelpRecordLength;

// A label manager on the scripted terminal with the built help file in its
// working directory, not yet started.
class StartUpTest : public ::testing::Test {
 protected:
  std::string HelpPath() const { return ts_.tmp.path() + "/LKSHELPF.TTT"; }
  std::string HelpBytes() const { return ts_.ReadHostFile(HelpPath()); }
  void WriteHelpBytes(const std::string& bytes) {
    std::ofstream(HelpPath(), std::ios::binary | std::ios::trunc) << bytes;
  }
  // Offset of the preference record: the last whole record.
  static size_t PreferenceOffset(const std::string& bytes) {
    // Integer division drops a partial record at the end: ten whole records and a tail give 9 *
    // kRecord. The file must hold at least one whole record, since the subtraction is unsigned.
    return (bytes.size() / kRecord - 1) * kRecord;
  }
  // Changes the two flag bytes and writes the whole file back, so it must come before the StartUp
  // that is to read them.
  void SetFlagBytes(uint8_t lo, uint8_t hi) {
    std::string bytes = HelpBytes();
    const size_t at = PreferenceOffset(bytes);
    bytes[at] = static_cast<char>(lo);
    bytes[at + 1] = static_cast<char>(hi);
    WriteHelpBytes(bytes);
  }
  // Line `k` (1-5) of help record `n` as the file holds it, 80 characters.
  std::string HelpLine(int n, int k) const {
    // Records and lines count from 1. With five lines to a record, record n line k is row (n - 1)
    // * 5 + k of the help text.
    return HelpBytes().substr((n - 1) * kRecord + (k - 1) * kHelpLineLength, 80);
  }
  System& sys() { return *ts_.sys; }
  ConsoleState& st() { return ts_.sys->cs(); }

  TestSystem ts_;
};

TEST_F(StartUpTest, ColourFlagOfThePreferenceRecord) {
  struct Case {
    uint8_t lo, hi;
    int colour_on;
  };
  // Only the pair 1, 0 turns colour on. The last case has a low byte of 1 but a high byte that is
  // not zero, so both bytes have to be looked at.
  const Case cases[] = {{1, 0, 1}, {0, 0, 0}, {2, 0, 0}, {0xFF, 0xFF, 0}, {1, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.lo) << "," << int(c.hi));
    SetFlagBytes(c.lo, c.hi);
    // All cases share one fixture, so the state is reset to keep colours set by an earlier case
    // from satisfying a later one.
    st() = ConsoleState{};
    EXPECT_EQ(StartUp(sys()), Next::kTitlePage);
    EXPECT_EQ(st().ColourOn, c.colour_on);
    EXPECT_EQ(ts_.screen().monochrome, c.colour_on == 0);
    if (c.colour_on == 1) {
      EXPECT_EQ(st().NormalFg, 14);
      EXPECT_EQ(st().NormalBg, 1);
      EXPECT_EQ(st().KeyLineFg, 11);
      EXPECT_EQ(st().HighlightFg, 13);
      EXPECT_EQ(st().CurrentFg, 14);
      EXPECT_EQ(st().CurrentBg, 1);
    }
  }
}

TEST_F(StartUpTest, ToggleRewritesOnlyTheFirstLineOfThePreferenceRecord) {
  // Line 1 starts as something other than flag-and-blanks; a partial record
  // at the end of the file is not the preference record and stays as it is.
  std::string bytes = HelpBytes();
  // Found before the tail is added, and still right afterwards, since the tail is shorter than a
  // record and does not count as one.
  const size_t pref = PreferenceOffset(bytes);
  for (size_t i = 2; i < kHelpLineLength; ++i) bytes[pref + i] = static_cast<char>('a' + i % 26);
  const std::string tail = "partial record tail";
  bytes += tail;
  WriteHelpBytes(bytes);
  SetFlagBytes(1, 0);
  const std::string original = HelpBytes();

  ASSERT_EQ(StartUp(sys()), Next::kTitlePage);
  ASSERT_EQ(st().ColourOn, 1);
  std::string expected = original;
  // The new line is two zero bytes and 80 blanks. The length 2 is needed because a string built
  // from the bare literal would stop at its first zero byte and be empty.
  expected.replace(pref, kHelpLineLength, std::string("\0\0", 2) + std::string(80, ' '));

  ToggleColour(sys());
  EXPECT_EQ(st().ColourOn, 0);
  EXPECT_EQ(HelpBytes(), expected);
  EXPECT_TRUE(ts_.screen().monochrome);
  // The colour values keep their colour settings.
  EXPECT_EQ(st().NormalFg, 14);
  EXPECT_EQ(st().KeyLineFg, 11);
  EXPECT_EQ(st().HighlightFg, 13);

  ToggleColour(sys());
  EXPECT_EQ(st().ColourOn, 1);
  // The blanks are already there from the first toggle, so the low flag byte is the only
  // difference.
  expected[pref] = 1;
  EXPECT_EQ(HelpBytes(), expected);
  EXPECT_EQ(HelpBytes().substr(HelpBytes().size() - tail.size()), tail);
  EXPECT_FALSE(ts_.screen().monochrome);
}

TEST_F(StartUpTest, TitlePageKeys) {
  struct Case {
    std::vector<std::string> keys;
    int colour_after;
  };
  // Other keys are passed over until Return leaves the page. The * both switches the colour and
  // leaves, with no Return after it.
  const Case cases[] = {
      {{"x", keys::kLeft, "e", keys::kReturn}, 1},
      {{"*"}, 0},
  };
  for (const Case& c : cases) {
    // Written again for each case, because the * case stores colour off in the file.
    SetFlagBytes(1, 0);
    ASSERT_EQ(StartUp(sys()), Next::kTitlePage);
    for (const auto& k : c.keys) ts_.term.Key(k);
    EXPECT_EQ(TitlePage(sys()), Next::kStartMenu);
    EXPECT_EQ(ts_.term.pending(), 0u);
    EXPECT_EQ(st().ColourOn, c.colour_after);
    EXPECT_EQ(ts_.Row(1), HelpLine(1, 1));
    EXPECT_EQ(ts_.Row(12), HelpLine(3, 2));
    EXPECT_FALSE(ts_.screen().cursor.visible);
  }
}

TEST_F(StartUpTest, TitlePageWaitsWithTheCursorAtItsPlace) {
  ASSERT_EQ(StartUp(sys()), Next::kTitlePage);
  // With no keys scripted, the first wait for a key throws. That stops the page at the moment its
  // cursor is showing.
  EXPECT_THROW(TitlePage(sys()), ScriptExhausted);
  const Cursor& cursor = ts_.term.last_presented().cursor;
  EXPECT_TRUE(cursor.visible);
  EXPECT_EQ(cursor.row, 19);
  EXPECT_EQ(cursor.col, 51);
}

// A help file copied in at start is told once, on the title page's last
// row; the page itself is the copied file's.
TEST(StartUpWithoutHelpFile, TheCopyIsToldOnTheTitlePage) {
  TestSystem ts(kManagerWorkBufferBytes, TrapKind::kManager, /*copy_help=*/false);
  const std::string installed = ts.tmp.path() + "/share/quillstone";
  std::filesystem::create_directories(installed);
  std::filesystem::copy_file(QUILLSTONE_HELPFILE, installed + "/LKSHELPF.TTT");
  // Must run before StartUp, which needs the help file in the working directory.
  ASSERT_EQ(PrepareHelpFileAtStart("lkmn", installed.c_str()), 0);
  const std::string copied = ts.ReadHostFile(ts.tmp.path() + "/LKSHELPF.TTT");
  EXPECT_EQ(copied, ts.ReadHostFile(QUILLSTONE_HELPFILE));

  ASSERT_EQ(StartUp(*ts.sys), Next::kTitlePage);
  const std::string notice = "LKSHELPF.TTT copied here from " + installed;
  // The page is shown twice: the first time row 25 holds the notice, the second time it must be
  // blank. The notice has to fit in 79 columns for the padding below to work.
  for (const std::string& row25 : {notice, std::string()}) {
    ts.term.Key(keys::kReturn);
    EXPECT_EQ(TitlePage(*ts.sys), Next::kStartMenu);
    const Screen& s = ts.term.last_presented();
    EXPECT_EQ(s.Text(25, 1, 79), row25 + std::string(79 - row25.size(), ' '));
    EXPECT_EQ(s.RowText(24), copied.substr(4 * kRecord + 3 * kHelpLineLength, 80));
    if (!row25.empty()) {
      // The low four bits of the attribute are the foreground colour.
      EXPECT_EQ(s.at(25, 1).attr & 0x0F, ts.sys->cs().HighlightFg);
    }
  }
}

TEST_F(StartUpTest, StartMenuKeys) {
  struct Case {
    std::vector<std::string> keys;
    Next next;
    int colour_after;
  };
  // The * comes back to the start menu with colour off. Letters work in either case, and the last
  // row shows that Esc does not leave this menu: only the e after it does.
  const Case cases[] = {
      {{"*"}, Next::kStartMenu, 0},
      {{"I"}, Next::kHelpContents, 1},
      {{"i"}, Next::kHelpContents, 1},
      {{keys::kReturn}, Next::kFileMenu, 1},
      {{"E"}, Next::kEnd, 1},
      {{"x", "5", keys::kRight, keys::kEsc, "e"}, Next::kEnd, 1},
  };
  for (const Case& c : cases) {
    SetFlagBytes(1, 0);
    ASSERT_EQ(StartUp(sys()), Next::kTitlePage);
    for (const auto& k : c.keys) ts_.term.Key(k);
    EXPECT_EQ(StartMenuPage(sys()), c.next);
    EXPECT_EQ(ts_.term.pending(), 0u);
    EXPECT_EQ(st().ColourOn, c.colour_after);
    EXPECT_EQ(ts_.Row(2), HelpLine(6, 2));
  }
}

TEST_F(StartUpTest, StartMenuShowsTheColourState) {
  struct Case {
    uint8_t flag;
    const char* shown;
    uint8_t attr;  // NormalFg on NormalBg in colour, plain in monochrome
  };
  // Yellow 14 on blue 1 gives 1 * 16 + 14 = 0x1E.
  const Case cases[] = {{1, "ON ", 0x1E}, {0, "OFF", 0x07}};
  for (const Case& c : cases) {
    SetFlagBytes(c.flag, 0);
    ASSERT_EQ(StartUp(sys()), Next::kTitlePage);
    EXPECT_THROW(StartMenuPage(sys()), ScriptExhausted);
    EXPECT_EQ(ts_.Text(1, 68, 3), c.shown);
    EXPECT_EQ(ts_.screen().at(1, 68).attr, c.attr);
    const Cursor& cursor = ts_.term.last_presented().cursor;
    EXPECT_TRUE(cursor.visible);
    EXPECT_EQ(cursor.row, 14);
    EXPECT_EQ(cursor.col, 42);
  }
}

TEST_F(StartUpTest, LeavingClearsTheScreenAndShowsTheCursor) {
  ASSERT_EQ(StartUp(sys()), Next::kTitlePage);
  // One key is enough, since RunManager is entered at the start menu and not at the title page.
  ts_.term.Key("E");
  EXPECT_EQ(RunManager(sys(), Next::kStartMenu), 0);
  const Screen& shown = ts_.term.last_presented();
  EXPECT_TRUE(shown.monochrome);
  EXPECT_TRUE(shown.cursor.visible);
  EXPECT_EQ(shown.cursor.row, 1);
  EXPECT_EQ(shown.cursor.col, 1);
  for (int row = 1; row <= kRows; ++row) EXPECT_EQ(shown.RowText(row), std::string(80, ' '));
  EXPECT_FALSE(sys().help.IsOpen());
}

TEST_F(StartUpTest, BackFromPrintingReopensTheLabelFileWithoutTitles) {
  st().ColourOn = 0;  // as handed back, whatever the preference says
  sys().file().LabelFileName = "B:MAILING.LKF";
  sys().browse().ReturningFromPrint = 1;
  const Screen before = ts_.screen();
  // The flag set above sends StartUp past the title page and is cleared on the way. The screen
  // cells and ColourOn must come through unchanged, while both files are opened again.
  EXPECT_EQ(StartUp(sys()), Next::kRedisplay);
  EXPECT_EQ(sys().browse().ReturningFromPrint, 0);
  EXPECT_TRUE(sys().labels.IsOpen());
  EXPECT_TRUE(sys().help.IsOpen());
  EXPECT_EQ(st().ColourOn, 0);
  EXPECT_EQ(ts_.screen().cells, before.cells);
}

// Missing and empty help files have no preference record: the box says the
// program cannot go on, Return does nothing, Esc ends with files closed.
class BadHelpFileTest : public ::testing::TestWithParam<bool> {};

TEST_P(BadHelpFileTest, UnrecoverableBoxThenEscEnds) {
  const bool file_exists = GetParam();
  TestSystem ts(kManagerWorkBufferBytes, TrapKind::kManager, /*copy_help=*/false);
  const std::string path = ts.tmp.path() + "/LKSHELPF.TTT";
  // Opening the stream for output creates the file with no bytes in it.
  if (file_exists) std::ofstream(path, std::ios::binary).flush();
  // Two Returns come first to show that the box stays up. All three keys must be used, so the
  // program cannot have ended before Esc.
  ts.term.Keys({keys::kReturn, keys::kReturn, keys::kEsc});
  int status = 0;
  // StartUp leaves by throwing ProgramEnd here. A normal return is recorded as a failure, and
  // status then stays 0 and fails the check below too.
  try {
    StartUp(*ts.sys);
    ADD_FAILURE() << "StartUp went on without a preference record";
  } catch (const ProgramEnd& end) {
    status = end.status;
  }
  EXPECT_NE(status, 0);
  EXPECT_EQ(ts.term.pending(), 0u);
  const Screen& s = ts.term.last_presented();
  SCOPED_TRACE(s.Dump());
  EXPECT_NE(s.RowText(20).find("Error trapping unable to recover"), std::string::npos);
  EXPECT_EQ(s.Text(22, 3, 76), std::string(76, ' '));
  EXPECT_EQ(s.Text(23, 3, 25), "TO EXIT TO DOS, PRESS Esc");
  EXPECT_TRUE(s.monochrome);
  EXPECT_TRUE(s.cursor.visible);
  EXPECT_EQ(s.cursor.row, 1);
  EXPECT_EQ(s.cursor.col, 1);
  EXPECT_FALSE(ts.sys->help.IsOpen());
  // Nothing was created in place of the missing file.
  EXPECT_EQ(std::filesystem::exists(path), file_exists);
}

// False runs the case with no file, true the case with an empty one.
INSTANTIATE_TEST_SUITE_P(MissingOrEmpty, BadHelpFileTest, ::testing::Bool());

}  // namespace
}  // namespace qs
