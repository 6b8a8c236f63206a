/*
 * Runs EnterFilename with scripted keys against real files in a temporary directory, then checks
 * the screen, the file state and the bytes left on drive B. FilenameEntryFixture sets up a system
 * whose label file in use is B:CUR.LKF. A test writes the files it needs, calls Start to choose
 * the kind of file, and passes the keys to Enter. Enter returns true when the entry finished, with
 * ResultFlag telling how, and false when it was still waiting, so that the prompt on the screen
 * can be examined. Table-driven suites cover typed names, prompts, layout and unusable names, and
 * the single tests after them cover headers, index files, locking and help.
 */
#include "console/filename_entry.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "console/help_viewer.h"
#include "labeldata/label_file.h"
#include "labeldata/label_record.h"
#include "labeldata/coding.h"
#include "platform/io_error.h"
#include "support/test_system.h"

namespace qs {
namespace {

using testing::TestSystem;
namespace fs = std::filesystem;

// A label file's name on B plus its six index files, sorted.
std::vector<std::string> WithIndexes(const std::string& stem, const std::string& lkf) {
  // For example "NEW" and "NEW.LKF" give seven names. They are sorted because FilesOnB sorts too,
  // so the two lists can be compared directly.
  std::vector<std::string> names = {lkf};
  for (const char* ext : {".XAX", ".XEX", ".XGX", ".XKX", ".XPX", ".XSX"})
    names.push_back(stem + ext);
  std::sort(names.begin(), names.end());
  return names;
}

// Nine records are the size of a label file that holds no labels yet, and the least the entry
// takes as an existing label file. One of eight records is refused in
// FileThatIsNoLabelFileIsRefusedUntouched.
const std::string kNineRecords(9 * kLabelRecordLength, ' ');

// The filename entry on a TestSystem whose label file in use is B:CUR.LKF.
class FilenameEntryFixture {
 protected:
  // Only the label file is written. The six index names are set in the state with no files behind
  // them, so an index of CUR found on the drive later was made by the entry.
  FilenameEntryFixture() : sys(*ts.sys) {
    ts.UseColourPalette();
    WriteFile("CUR.LKF", kNineRecords);
    sys.file().LabelFileName = "B:CUR.LKF";
    for (int i = 0; i < 6; ++i)
      sys.file().IndexFileNames[i] = std::string("B:CUR") + kIndexExtensions[i];
  }

  void WriteFile(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the caller goes on. A file already there is replaced.
    std::ofstream(ts.DrivePath('B', name), std::ios::binary) << bytes;
  }
  std::string FileBytes(const std::string& name) const {
    return ts.ReadHostFile(ts.DrivePath('B', name));
  }
  bool OnB(const std::string& name) const { return fs::exists(ts.DrivePath('B', name)); }
  // The files on drive B other than the label file in use, sorted.
  std::vector<std::string> FilesOnB() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(ts.tmp.path() + "/B"))
      if (e.path().filename() != "CUR.LKF") names.push_back(e.path().filename().string());
    // Directory iteration gives no fixed order, so the names are sorted before a test compares
    // them.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Every path beneath the test's directory.
  std::vector<std::string> AllPaths() const {
    // Unlike FilesOnB this goes through all the drives' directories, so a file made in the wrong
    // place shows as well.
    std::vector<std::string> paths;
    for (const auto& e : fs::recursive_directory_iterator(ts.tmp.path()))
      paths.push_back(e.path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
  }

  void Start(int kind, bool erase = false, const std::string& purpose = "for your labels") {
    // Sets what EnterFilename reads from the shared state. ResultFlag is cleared so that a result
    // seen afterwards comes from this run. LabelFileName is left as it is, so a test that loops
    // and needs CUR in use again must set it itself.
    sys.browse().FileKind = static_cast<int16_t>(kind);
    sys.FileEraseLayout = erase ? 1 : 0;
    sys.FilePurpose = purpose;
    sys.browse().ResultFlag = 0;
  }
  // Runs EnterFilename with `keys` typed; false when it still waited for a
  // key when they ran out.
  // With `into`, the other file is opened there.
  bool Enter(const std::vector<std::string>& keys, LabelFile* into = nullptr) {
    // The whole script is queued before the entry starts. Too few keys make Enter return false,
    // which the prompt and layout tests do on purpose to stop at a wait.
    for (const std::string& k : keys) ts.term.Type(k);
    try {
      if (into) EnterFilename(sys, *into);
      else EnterFilename(sys);
    } catch (const ScriptExhausted&) {
      // The exception leaves EnterFilename in the middle of its wait, so the screen still shows
      // the prompt it was waiting at.
      return false;
    }
    return true;
  }
  int16_t ResultFlag() const { return sys.browse().ResultFlag; }

  // Must stay declared before sys: members are initialised in order of declaration, and sys refers
  // to the object that ts owns.
  TestSystem ts;
  System& sys;
};

// The fixture itself has no gtest base. That lets it be joined with Test here, with TestWithParam
// in the table suites, and be used alone by the Probe in ScreenAfter.
class FilenameEntryTest : public FilenameEntryFixture, public ::testing::Test {};

// ---- Typed names and what comes of them ----

struct ResultCase {
  const char* what;
  int kind;
  bool erase;
  std::vector<std::pair<std::string, std::string>> before;  // files on B
  std::vector<std::string> keys;
  // 0 when a file was opened, 1 when the user gave up or the name could not be used.
  int16_t result;
  // Empty when the entry gave up, as the name of the file in use is not put back.
  std::string name;                // LabelFileName afterwards
  // Leaves out CUR.LKF, as FilesOnB does. The test checks that file separately.
  std::vector<std::string> after;  // files on B afterwards
};

// gtest finds this by argument-dependent lookup and prints the case's words on a failure. Without
// it the struct would be shown as raw bytes.
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.what; }

class TypedNameTest : public FilenameEntryFixture,
                      public ::testing::TestWithParam<ResultCase> {};

TEST_P(TypedNameTest, GivesTheFileOrGivesUp) {
  const ResultCase& c = GetParam();
  for (const auto& [name, bytes] : c.before) WriteFile(name, bytes);
  Start(c.kind, c.erase);
  ASSERT_TRUE(Enter(c.keys)) << ts.screen().Dump();
  EXPECT_EQ(ResultFlag(), c.result);
  EXPECT_EQ(sys.file().LabelFileName, c.name);
  EXPECT_EQ(FilesOnB(), c.after);
  // The file must be open exactly when the result is 0. A file left open after giving up fails
  // here as surely as one that was not opened.
  EXPECT_EQ(sys.labels.IsOpen(), c.result == 0);
  // Files that were there keep what they held; the one in use too.
  for (const auto& [name, bytes] : c.before)
    if (OnB(name)) {
      // The check is made only for files still there because an empty file declined at the
      // confirmation is removed: ZERO.LKF is in the case's files before and not in those after.
      EXPECT_EQ(FileBytes(name), bytes) << name;
    }
  // FilesOnB skips this file, so damage to it would not show in the lists compared above.
  EXPECT_EQ(FileBytes("CUR.LKF"), kNineRecords);
}

// Each string of keys answers one wait. In {"B:A.B\r", "\r", "\r"} the first is the name, the
// second leaves the "Try again" prompt, and the third enters an empty field, which gives up. A new
// label file of kind 0 needs one more Return to confirm it, while kind 1 makes the file at once.
// The extension added depends on the kind: .LKF for 0 to 2, .DTA for 3 and .DAT for 9. The import
// kinds take the name as typed.
INSTANTIATE_TEST_SUITE_P(
    FilenameEntry, TypedNameTest,
    ::testing::Values(
        ResultCase{"empty field", 0, false, {}, {"\r"}, 1, "", {}},
        ResultCase{"drive only", 0, false, {}, {"B:\r"}, 1, "", {}},
        ResultCase{"new label file", 0, false, {}, {"B:YOURFILE\r", "\r"}, 0, "B:YOURFILE.LKF",
                   WithIndexes("YOURFILE", "YOURFILE.LKF")},
        ResultCase{"typed in lower case", 0, false, {}, {"b:yourfile\r", "\r"}, 0,
                   "B:YOURFILE.LKF", WithIndexes("YOURFILE", "YOURFILE.LKF")},
        ResultCase{"a space cuts the name", 0, false, {}, {"B:NEW FILE\r", "\r"}, 0, "B:NEW.LKF",
                   WithIndexes("NEW", "NEW.LKF")},
        ResultCase{"Esc at the confirmation", 0, false, {}, {"B:YOURFILE\r", "\x1b", "\r"}, 1,
                   "", {}},
        ResultCase{"no drive, then gives up", 0, false, {}, {"YOURFILE\r", "\r", "\r"}, 1, "",
                   {}},
        ResultCase{"period, then gives up", 0, false, {}, {"B:A.B\r", "\r", "\r"}, 1, "", {}},
        ResultCase{"existing label file", 0, false, {{"OLD.LKF", kNineRecords}}, {"B:OLD\r"},
                   0, "B:OLD.LKF", WithIndexes("OLD", "OLD.LKF")},
        ResultCase{"erase an existing label file", 0, true, {{"OLD.LKF", kNineRecords}},
                   {"B:OLD\r"}, 0, "B:OLD.LKF", WithIndexes("OLD", "OLD.LKF")},
        ResultCase{"empty label file counts as new", 0, false, {{"ZERO.LKF", ""}},
                   {"B:ZERO\r", "\x1b", "\r"}, 1, "", {}},
        ResultCase{"erase of a missing file", 0, true, {}, {"B:GONE\r", "\r", "\r"}, 1, "", {}},
        ResultCase{"send to a new label file", 1, false, {}, {"B:NEWF\r"}, 0, "B:NEWF.LKF",
                   WithIndexes("NEWF", "NEWF.LKF")},
        ResultCase{"send to an existing file", 1, false, {{"OTHER.LKF", kNineRecords}},
                   {"B:OTHER\r", "\r", "\r"}, 1, "", {"OTHER.LKF"}},
        ResultCase{"get from an existing label file", 2, false, {{"OTHER.LKF", kNineRecords}},
                   {"B:OTHER\r"}, 0, "B:OTHER.LKF", {"OTHER.LKF"}},
        ResultCase{"get from a missing file", 2, false, {}, {"B:NONE\r", "\r", "\r"}, 1, "", {}},
        ResultCase{"get from the file in use", 2, false, {}, {"B:CUR\r", "\r", "\r"}, 1, "", {}},
        ResultCase{"export to a new file", 3, false, {}, {"B:OUT\r"}, 0, "B:OUT.DTA",
                   {"OUT.DTA"}},
        ResultCase{"export to an existing file", 9, false, {{"OUT.DAT", "data"}},
                   {"B:OUT\r", "\r", "\r"}, 1, "", {"OUT.DAT"}},
        ResultCase{"import keeps the extension", 8, false, {{"DATA.TXT", "hello"}},
                   {"B:DATA.TXT\r"}, 0, "B:DATA.TXT", {"DATA.TXT"}},
        ResultCase{"import of a missing file", 10, false, {}, {"B:NONE.TXT\r", "\r", "\r"}, 1,
                   "", {}},
        ResultCase{"import of an empty file", 11, false, {{"EMPTY.TXT", ""}},
                   {"B:EMPTY.TXT\r", "\r", "\r"}, 1, "", {}}),
    [](const auto& info) {
      // gtest allows only letters, digits and underscores in a test's name, so "no drive, then
      // gives up" becomes "no_drive__then_gives_up". Two cases whose words differ only in
      // punctuation would clash.
      std::string n = info.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// ---- The prompts ----

struct PromptCase {
  const char* what;
  int kind;
  bool erase;
  std::vector<std::pair<std::string, std::string>> before;
  std::string typed;
  std::string text;  // at row 24, column 13
  // Column of the box's left edge. In this table the kind 0 rows have a help key and the others
  // have none.
  int help_col;      // key box of H, 0 for none
};

void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.what; }

class PromptTest : public FilenameEntryFixture, public ::testing::TestWithParam<PromptCase> {};

TEST_P(PromptTest, ShowsItsTextKeysAndCursor) {
  const PromptCase& c = GetParam();
  for (const auto& [name, bytes] : c.before) WriteFile(name, bytes);
  Start(c.kind, c.erase);
  // False is the outcome wanted here: the entry must still be waiting at the prompt, or there
  // would be no prompt to look at.
  ASSERT_FALSE(Enter({c.typed}));
  const Screen& s = ts.screen();
  EXPECT_EQ(s.Text(24, 3, 6), "Return");
  EXPECT_EQ(s.Text(24, 13, static_cast<int>(c.text.size())), c.text) << s.Dump();
  // An attribute is the foreground plus 16 times the background: 11 + 16 * 1 = 0x1B.
  EXPECT_EQ(s.at(24, 13).attr, 0x1B);  // KeyLineFg on NormalBg
  EXPECT_TRUE(s.cursor.visible);
  EXPECT_EQ(s.cursor.row, 24);
  EXPECT_EQ(s.cursor.col, 9);
  const std::string row = s.RowText(24);
  // Where no help is offered the word must be missing from the whole row, not just from the column
  // where a box would stand.
  if (c.help_col == 0) {
    EXPECT_EQ(row.find("Help"), std::string::npos);
  } else {
    // The key's letter stands 2 columns and its label 6 columns right of the box's edge. With the
    // box at 52, H is at 54 and Help at 58 to 61.
    EXPECT_EQ(s.Text(24, c.help_col + 2, 1), "H");
    EXPECT_EQ(s.Text(24, c.help_col + 6, 4), "Help");
    EXPECT_EQ(s.at(23, c.help_col).ch, 201);  // the key box's corner
  }
}

// The help box follows the text with a gap. "Try again WITH a drive designator!" has 34 characters
// from column 13, so it ends at 46 and the box stands at 52. At the confirmation the Esc key with
// its label Change comes between and ends at 62, which moves the help box to 68. A changed prompt
// text therefore changes help_col too.
INSTANTIATE_TEST_SUITE_P(
    FilenameEntry, PromptTest,
    ::testing::Values(
        PromptCase{"no drive", 0, false, {}, "YOURFILE\r", "Try again WITH a drive designator!",
                   52},
        PromptCase{"no drive in transport", 1, false, {}, "YOURFILE\r",
                   "Try again WITH a drive designator!", 0},
        PromptCase{"period", 0, false, {}, "B:A.B\r",
                   "Try again WITHOUT a period or .extension!", 59},
        PromptCase{"period in export", 4, false, {}, "B:A.B\r",
                   "Try again WITHOUT a period or .extension!", 0},
        PromptCase{"send to the file in use", 1, false, {}, "B:CUR\r",
                   "Try again with a file OTHER than the current one!", 0},
        PromptCase{"get from the file in use", 2, false, {}, "B:CUR\r",
                   "Try again with a file OTHER than the current one!", 0},
        PromptCase{"get from a missing file", 2, false, {}, "B:NONE\r",
                   "Try again with an EXISTING file!", 0},
        PromptCase{"erase a missing file", 0, true, {}, "B:NONE\r",
                   "Try again with an EXISTING file!", 50},
        PromptCase{"send to an existing file", 1, false, {{"OTHER.LKF", kNineRecords}},
                   "B:OTHER\r", "Try again with a NEW file!", 0},
        PromptCase{"new label file", 0, false, {}, "B:YOURFILE\r",
                   "Proceed with this NEW filename!", 68},
        PromptCase{"empty label file", 0, false, {{"ZERO.LKF", ""}}, "B:ZERO\r",
                   "Proceed with this NEW filename!", 68}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(FilenameEntryTest, ConfirmationOffersEscToChange) {
  Start(0);
  ASSERT_FALSE(Enter({"B:YOURFILE\r"}));
  EXPECT_EQ(ts.Text(24, 51, 3), "Esc");
  EXPECT_EQ(ts.Text(24, 57, 6), "Change");
  // The open made the file; it stays only if the user goes on.
  EXPECT_TRUE(OnB("YOURFILE.LKF"));
}

// ---- Where the entry stands ----

struct LayoutCase {
  int kind;
  bool erase;
  const char* purpose;
  int prompt_row;
  int field_row;
  int field_col;
  // 10 holds a drive letter, a colon and 8 characters. 14 holds 12 characters after the colon, for
  // the kinds where the extension is typed.
  int width;
};

class LayoutTest : public FilenameEntryFixture, public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, PromptFieldArrowAndExplanation) {
  const LayoutCase& c = GetParam();
  Start(c.kind, c.erase, c.purpose);
  // With no keys at all the entry stops at its first wait, the one for the name.
  ASSERT_FALSE(Enter({}));  // waits in the field
  const Screen& s = ts.screen();
  const std::string prompt = std::string("Type the name of the file ") + c.purpose;
  EXPECT_EQ(s.Text(c.prompt_row, 1, static_cast<int>(prompt.size())), prompt) << s.Dump();
  EXPECT_EQ(s.at(c.prompt_row, 1).attr, 0x71);
  // 0x71 is reverse video, blue on light grey, and marks how far the empty field reaches.
  for (int col = c.field_col; col < c.field_col + c.width; ++col) {
    EXPECT_EQ(s.at(c.field_row, col).ch, ' ') << col;
    EXPECT_EQ(s.at(c.field_row, col).attr, 0x71) << col;
  }
  // The cell after the field must not be reversed, or the field would be wider than stated. The
  // condition keeps the lookup on the 80-column screen. For the field at 61 with width 10 the cell
  // is column 71.
  if (c.field_col + c.width <= 80) {
    EXPECT_NE(s.at(c.field_row, c.field_col + c.width).attr, 0x71);
  }
  EXPECT_EQ(s.cursor.row, c.field_row);
  EXPECT_EQ(s.cursor.col, c.field_col);

  // Only this case types the name up in row 4, at column 61, where an arrow two columns to the
  // left points at it.
  const bool status_field = c.kind == 0 && !c.erase;
  // Comparing the two truth values checks both ways: the arrow is there for this field and missing
  // for the others.
  EXPECT_EQ(s.at(4, 59).ch == 26, status_field);
  if (status_field) {
    // The blink bit 0x80 added to 0x1B gives 0x9B.
    EXPECT_EQ(s.at(4, 59).attr, 0x9B);  // KeyLineFg blinking
  }
  // When erasing, prompt and field share row 20: "Type the name of the file to be erased" ends at
  // column 38 and the field starts at 41. The explanation of filenames is not shown, so rows 23
  // and 25 stay blank.
  if (c.erase) {
    EXPECT_EQ(s.RowText(23), std::string(80, ' '));
    EXPECT_EQ(s.RowText(25), std::string(80, ' '));
  } else {
    // The explanation starts to the right of the prompt on row 23 and runs on from column 1 of the
    // next row.
    EXPECT_EQ(s.Text(23, 51, 24), "it must be an acceptable");
    EXPECT_EQ(s.Text(24, 1, 17), "computer filename");
    const std::string row25 =
        c.width == 10
            ? "drive letter with a colon, 8 characters allowed for filename, no extension."
            : "drive letter with a colon, 12 characters allowed for filename.extension";
    EXPECT_EQ(s.Text(25, 1, static_cast<int>(row25.size())), row25);
    EXPECT_EQ(s.at(24, 1).attr, 0x1B);
  }
}

INSTANTIATE_TEST_SUITE_P(FilenameEntry, LayoutTest,
                         ::testing::Values(LayoutCase{0, false, "for your labels", 23, 4, 61, 10},
                                           LayoutCase{0, true, "to be erased", 20, 20, 41, 10},
                                           LayoutCase{1, false, "to send labels to", 23, 20, 1, 10},
                                           LayoutCase{9, false, "to send labels to", 23, 20, 1, 10},
                                           LayoutCase{8, false, "to get labels from", 23, 20, 1, 14},
                                           LayoutCase{11, false, "to get labels from", 23, 20, 1,
                                                      14}));

TEST_F(FilenameEntryTest, ArrowGoesOnceTheNameIsTyped) {
  Start(0);
  ASSERT_FALSE(Enter({"B:X\r"}));  // waits at the confirmation
  EXPECT_EQ(ts.screen().at(4, 59).ch, ' ');
}

// ---- Names the system cannot use ----

struct BadNameCase {
  const char* what;
  int kind;
  std::string typed;
  std::string message;
};

void PrintTo(const BadNameCase& c, std::ostream* os) { *os << c.what; }

class BadNameTest : public FilenameEntryFixture, public ::testing::TestWithParam<BadNameCase> {};

TEST_P(BadNameTest, ErrorBoxThenGivesUpTouchingNothing) {
  const BadNameCase& c = GetParam();
  ::setenv("QUILLSTONE_DRIVE_E", (ts.tmp.path() + "/no-such-dir").c_str(), 1);
  // Taken after the drive variable is set and before the entry runs, so anything made or removed
  // anywhere below the test's directory changes the list.
  const std::vector<std::string> paths = AllPaths();
  Start(c.kind);
  // One Return is enough here. It answers the error box, and the entry then gives up without
  // asking for another name, unlike the "Try again" prompts, which go back to the field.
  ASSERT_TRUE(Enter({c.typed, "\r"}));
  ::unsetenv("QUILLSTONE_DRIVE_E");
  EXPECT_EQ(ResultFlag(), 1);
  EXPECT_FALSE(sys.labels.IsOpen());
  EXPECT_EQ(AllPaths(), paths);
  // The box was up while the entry waited for Return.
  const Screen& box = ts.term.last_presented();
  EXPECT_NE(box.RowText(20).find(c.message), std::string::npos) << box.Dump();
  EXPECT_EQ(box.Text(22, 3, 37), "TO RESUME AND TRY AGAIN, PRESS Return");
  // The exit line has 25 characters, so 12 blanks fill it to the 37 compared.
  EXPECT_EQ(box.Text(23, 3, 37), "TO EXIT TO DOS, PRESS Esc" + std::string(12, ' '));
  // The box is gone again.
  EXPECT_EQ(ts.screen().RowText(20).find(c.message), std::string::npos);
}

// The names with a period in them use kinds 8 and 10, because kind 0 would answer a period with
// its own "Try again" prompt before the name was tried. The missing drive has a well-formed name
// and fails on its directory, hence the other message.
INSTANTIATE_TEST_SUITE_P(
    FilenameEntry, BadNameTest,
    ::testing::Values(
        BadNameCase{"separator", 0, "B:A/B\r", "Filename not usable"},
        BadNameCase{"backslash", 8, "B:A\\B.TXT\r", "Filename not usable"},
        BadNameCase{"parent step", 8, "B:../CUR.LKF\r", "Filename not usable"},
        BadNameCase{"parent alone", 10, "B:..\r", "Filename not usable"},
        BadNameCase{"control character", 0, "B:A\x7f\r", "Filename not usable"},
        BadNameCase{"drive that is no letter", 3, "1:NAME\r", "Filename not usable"},
        BadNameCase{"missing drive", 0, "E:FILE\r", "Path not found or Filename not usable"}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// ---- New and existing label files ----

TEST_F(FilenameEntryTest, NewLabelFileGetsItsRecordsIndexesAndState) {
  // An index file with no label file beside it. Its old entries must not survive into the new
  // file, so it has to be emptied like the others.
  WriteFile("FRESH.XSX", "left behind by an old file");
  // Counts from an earlier file, which making the new one must replace with its own.
  sys.file().RecordCount = 42;
  sys.file().HighestRecord = 77;
  Start(0);
  ASSERT_TRUE(Enter({"B:FRESH\r", "\r"}));
  ASSERT_EQ(ResultFlag(), 0);
  const LabelFileState& f = sys.file();
  EXPECT_EQ(f.DriveSpec, "B:");
  EXPECT_EQ(f.IndexFileNames[0], "B:FRESH.XSX");
  EXPECT_EQ(f.IndexFileNames[5], "B:FRESH.XKX");
  EXPECT_EQ(f.RecordCount, 0);
  // Labels are numbered from 10, after the nine records made with the file, so a file with no
  // labels has 9 as its highest record.
  EXPECT_EQ(f.HighestRecord, 9);
  EXPECT_EQ(f.LastEditDate, "01-25-1987");
  EXPECT_EQ(f.IndexEntryCounts, (std::array<int32_t, 6>{}));
  EXPECT_EQ(ts.Text(8, 61, 20), "creating file ...   ");

  const std::string bytes = FileBytes("FRESH.LKF");
  ASSERT_EQ(bytes.size(), 9u * kLabelRecordLength);
  // The header starts with the 10 characters of the date. The record count is at offset 10 and the
  // highest record at offset 30, both stored as single-precision numbers.
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
  EXPECT_EQ(bytes.substr(0, 10), "01-25-1987");
  EXPECT_EQ(DecodeSingleInt(b + 10), 0);
  EXPECT_EQ(DecodeSingleInt(b + 30), 9);
  // Offset 243 in the ninth record, which begins after 8 whole records. Both bytes of the count
  // there must be zero.
  const size_t free_count = 8 * kLabelRecordLength + 243;
  EXPECT_EQ(b[free_count], 0);
  EXPECT_EQ(b[free_count + 1], 0);
  for (const std::string& name : WithIndexes("FRESH", "FRESH.LKF"))
    if (name != "FRESH.LKF") {
      EXPECT_EQ(FileBytes(name).size(), 0u) << name;
    }
}

TEST_F(FilenameEntryTest, NewFileToSendToLeavesTheFileInUseAlone) {
  // Values that a new file would not have, so that a state overwritten by making NEWF shows.
  // Compare the test before, where kind 0 does replace them.
  sys.file().RecordCount = 5;
  sys.file().HighestRecord = 14;
  sys.file().LastEditDate = "12-31-1986";
  const auto index_names = sys.file().IndexFileNames;
  Start(1, false, "to send labels to");
  ASSERT_TRUE(Enter({"B:NEWF\r"}));
  ASSERT_EQ(ResultFlag(), 0);
  // The name is the one part of the state that moves to the other file. Counts, date and index
  // names still belong to CUR.
  EXPECT_EQ(sys.file().LabelFileName, "B:NEWF.LKF");
  EXPECT_EQ(sys.file().RecordCount, 5);
  EXPECT_EQ(sys.file().HighestRecord, 14);
  EXPECT_EQ(sys.file().LastEditDate, "12-31-1986");
  EXPECT_EQ(sys.file().IndexFileNames, index_names);
  EXPECT_EQ(FileBytes("NEWF.LKF").size(), 9u * kLabelRecordLength);
  // CUR has index names but no index files, and making another file must not create them.
  EXPECT_FALSE(OnB("CUR.XSX"));
}

TEST_F(FilenameEntryTest, ExistingLabelFileGivesItsHeader) {
  {
    // Built in a block of its own and closed there, so that the entry can open and lock the same
    // file afterwards.
    LabelFile other(sys.shared_trap, sys.fs);
    LabelFileState st;
    other.Open("B:MINE.LKF");
    other.Create(st);
    LabelRecord r;
    r.SetField(1, "A");
    r.SetField(10, "  -  -  ");
    // Saved twice to get records 10 and 11, which the header must give back below as a count of 2
    // and a highest record of 11.
    other.SaveLabel(st, r);
    other.SaveLabel(st, r);
    // Closed as after a merge: the header says the indexes are in step,
    // with one sort-line entry for each label.
    st.IndexEntryCounts[0] = 2;
    other.WriteEntryCounts(st.IndexEntryCounts, /*in_step=*/true);
    other.Close();
  }
  const std::string before = FileBytes("MINE.LKF");
  // Exactly the length of the 2 entries the header counts, so header and index agree. The filler
  // is not real entries, so an index built anew would differ from it.
  const std::string index(2 * kIndexEntryLength[0], 'i');
  WriteFile("MINE.XSX", index);
  Start(0);
  ASSERT_TRUE(Enter({"B:MINE\r"}));
  ASSERT_EQ(ResultFlag(), 0);
  EXPECT_EQ(sys.file().RecordCount, 2);
  EXPECT_EQ(sys.file().HighestRecord, 11);
  EXPECT_EQ(sys.file().LastEditDate, "01-25-1987");
  EXPECT_EQ(FileBytes("MINE.LKF"), before);
  EXPECT_EQ(FileBytes("MINE.XSX"), index);  // an existing index is kept
  // The five index files that were missing have been made next to the one that was there.
  EXPECT_EQ(FilesOnB(), WithIndexes("MINE", "MINE.LKF"));
  EXPECT_EQ(sys.file().IndexFileNames[3], "B:MINE.XEX");
}

TEST_F(FilenameEntryTest, NameDifferingOnlyInCaseFindsTheExistingFiles) {
  WriteFile("mine.lkf", kNineRecords);
  WriteFile("mine.xsx", "");
  Start(0);
  ASSERT_TRUE(Enter({"B:MINE\r"}));
  ASSERT_EQ(ResultFlag(), 0);
  // The typed name is in upper case and the host file in lower case. The path shows that the
  // existing file was opened, not a new one beside it.
  EXPECT_EQ(sys.labels.host_path(), ts.DrivePath('B', "mine.lkf"));
  const std::vector<std::string> files = FilesOnB();
  EXPECT_EQ(std::count(files.begin(), files.end(), "MINE.LKF"), 0);
  EXPECT_EQ(std::count(files.begin(), files.end(), "MINE.XSX"), 0);
  EXPECT_EQ(files.size(), 7u);  // the label file and six index files, no copies
}

TEST_F(FilenameEntryTest, FileThatIsNoLabelFileIsRefusedUntouched) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"text", "just a few words\n"},
      {"short of the header", std::string(8 * kLabelRecordLength, 'x')},
      // A partial record that the header's highest record (10) reaches into.
      {"not whole records", [] {
         // Nine whole records and 17 bytes of a tenth. The header's highest record is set to 10,
         // so the file claims a label that is cut short.
         std::string b(9 * kLabelRecordLength + 17, 'x');
         const auto ten = EncodeSingleInt(10);
         b.replace(kHeaderHighestOffset, 4, reinterpret_cast<const char*>(ten.data()), 4);
         return b;
       }()},
  };
  // Kind 0 would take the file into use and kind 2 would read from it. Both must refuse it.
  for (const Case& c : cases) for (int kind : {0, 2}) {
    SCOPED_TRACE(::testing::Message() << c.what << ", kind " << kind);
    WriteFile("JUNK.LKF", c.bytes);
    // Giving up leaves the name empty, so CUR is put back as the file in use before each run.
    sys.file().LabelFileName = "B:CUR.LKF";
    Start(kind);
    ASSERT_TRUE(Enter({"B:JUNK\r", "\r"})) << ts.screen().Dump();
    EXPECT_EQ(ResultFlag(), 1);
    EXPECT_FALSE(sys.labels.IsOpen());
    EXPECT_EQ(FileBytes("JUNK.LKF"), c.bytes);
    // The refusal must come before any index files are made for the name.
    EXPECT_EQ(FilesOnB(), std::vector<std::string>{"JUNK.LKF"});
    EXPECT_NE(ts.term.last_presented().RowText(20).find("Filename not usable"),
              std::string::npos);
  }
}

TEST_F(FilenameEntryTest, RandomHeaderIsOpenedWithSaneCounts) {
  std::string bytes(9 * kLabelRecordLength, '\0');
  // A fixed seed gives the same bytes on each run, so a failure can be repeated. The unsigned
  // arithmetic wraps at 32 bits, and the top byte of each step is used.
  uint32_t x = 12345;
  for (char& ch : bytes) {
    x = x * 1103515245u + 12345u;
    ch = static_cast<char>(x >> 24);
  }
  WriteFile("RAND.LKF", bytes);
  Start(0);
  ASSERT_TRUE(Enter({"B:RAND\r"}));
  ASSERT_EQ(ResultFlag(), 0);
  // The size of the file overrules the header: nine records leave no room for a label, whatever
  // number the random bytes give.
  EXPECT_EQ(sys.file().HighestRecord, 9);  // the file holds no label record
  EXPECT_GE(sys.file().RecordCount, 0);
  for (int32_t n : sys.file().IndexEntryCounts) EXPECT_GE(n, 0);
  EXPECT_EQ(FileBytes("RAND.LKF"), bytes);
}

TEST_F(FilenameEntryTest, IndexFileThatCannotBeOpenedGivesUp) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    bool existing;
  };
  const Case cases[] = {
      {"new label file", {"B:IDX\r", "\r", "\r"}, false},
      {"existing label file", {"B:IDX\r", "\r"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty drive, as the first one may leave index files behind. This
    // removes CUR.LKF as well, which the test does not need.
    fs::remove_all(ts.tmp.path() + "/B");
    // A directory with the name of one index file makes opening that index fail after the label
    // file itself has opened. The new file's keys have one more Return than the existing one's,
    // for the confirmation.
    fs::create_directories(ts.tmp.path() + "/B/IDX.XPX");  // not a file
    if (c.existing) WriteFile("IDX.LKF", kNineRecords);
    Start(0);
    ASSERT_TRUE(Enter(c.keys)) << ts.screen().Dump();
    EXPECT_EQ(ResultFlag(), 1);
    EXPECT_FALSE(sys.labels.IsOpen());
    EXPECT_NE(ts.term.last_presented().RowText(20).find("Filename not usable"),
              std::string::npos);
    // A label file the entry has just made is removed again when its indexes fail, while one that
    // was there before stays.
    EXPECT_EQ(OnB("IDX.LKF"), c.existing);
    if (c.existing) {
      EXPECT_EQ(FileBytes("IDX.LKF"), kNineRecords);
    }
  }
}

TEST_F(FilenameEntryTest, TheFileInUseThroughAnotherDriveIsNotOther) {
  ::setenv("QUILLSTONE_DRIVE_D", (ts.tmp.path() + "/B").c_str(), 1);
  // D and B lead to the same directory, so D:CUR and B:CUR.LKF are one file under two names.
  // Comparing the typed names would not notice it.
  Start(2, false, "to get labels from");
  // The result is kept until the variable is removed, because a failed ASSERT leaves the test at
  // once and would leave drive D set for later tests.
  const bool finished = Enter({"D:CUR\r"});
  ::unsetenv("QUILLSTONE_DRIVE_D");
  ASSERT_FALSE(finished);
  EXPECT_EQ(ts.Text(24, 13, 49), "Try again with a file OTHER than the current one!");
}

// Given a second file to open into, the other kinds leave the label file
// in use open and locked whatever comes of the name; a label file named
// is locked in the second file, a file of another kind is not.
TEST_F(FilenameEntryTest, TheOtherFileOpensBesideTheLockedFileInUse) {
  sys.labels.Open("B:CUR.LKF");
  WriteFile("SRC.LKF", kNineRecords);
  WriteFile("IN.TXT", "x");
  WriteFile("JUNK.LKF", "not a label file");
  struct Case {
    const char* what;
    int kind;
    std::vector<std::string> keys;
    int16_t result;
    bool locked;  // the other file, when open
  };
  const Case cases[] = {
      {"new label file", 1, {"B:NEWF\r"}, 0, true},
      {"existing label file", 2, {"B:SRC\r"}, 0, true},
      {"import file", 8, {"B:IN.TXT\r"}, 0, false},
      {"export file", 3, {"B:OUT\r"}, 0, false},
      {"no label file", 2, {"B:JUNK\r", "\r"}, 1, false},
      {"given up after a prompt", 2, {"B:NONE\r", "\r", "\r"}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sys.file().LabelFileName = "B:CUR.LKF";
    // A new object for each case, so that no open file or lock is carried over from the case
    // before.
    LabelFile other(sys.shared_trap);
    Start(c.kind);
    ASSERT_TRUE(Enter(c.keys, &other)) << ts.screen().Dump();
    EXPECT_EQ(ResultFlag(), c.result);
    EXPECT_TRUE(sys.labels.IsOpen());
    EXPECT_EQ(sys.labels.host_path(), ts.DrivePath('B', "CUR.LKF"));
    EXPECT_EQ(other.IsOpen(), c.result == 0);
    // A third opener shows which locks are held. It must fail on CUR in every case, the ones given
    // up included.
    LabelFile third(sys.shared_trap);
    EXPECT_THROW(third.Open("B:CUR.LKF"), IoError);
    if (c.result == 0) {
      try {
        third.OpenAlone(sys.file().LabelFileName, /*lock=*/true);
        // Reached only when the open succeeded, which means the other file was not locked. A
        // locked one throws and is checked in the handler.
        EXPECT_FALSE(c.locked);
      } catch (const IoError& e) {
        EXPECT_TRUE(c.locked);
        EXPECT_EQ(e.code, err::kFileInUse);
      }
    }
  }
  EXPECT_EQ(FileBytes("CUR.LKF"), kNineRecords);
}

TEST_F(FilenameEntryTest, TryAgainStartsOverWithAnEmptyField) {
  Start(8, false, "to get labels from");
  WriteFile("REAL.TXT", "x");
  // The missing file brings the prompt and Return goes back to the field. If GHOST.TXT were still
  // in it, the second name would not come out as typed.
  ASSERT_TRUE(Enter({"B:GHOST.TXT\r", "\r", "B:REAL.TXT\r"}));
  EXPECT_EQ(ResultFlag(), 0);
  EXPECT_EQ(sys.file().LabelFileName, "B:REAL.TXT");
  EXPECT_EQ(FilesOnB(), std::vector<std::string>{"REAL.TXT"});
}


// The screen where the entry stood waiting after `keys`, on a fresh system;
// with a `help_section`, the help viewer's screen of that section over it.
Screen ScreenAfter(int kind, const std::vector<std::string>& keys, int16_t help_section = 0) {
  // Uses the fixture outside a gtest test. Each call builds its own system and directory, so
  // screens can be compared without one run affecting the next.
  struct Probe : FilenameEntryFixture {
    Screen Run(int kind, const std::vector<std::string>& keys, int16_t help_section) {
      sys.help.Open("LKSHELPF.TTT");
      Start(kind);
      EXPECT_FALSE(Enter(keys));
      if (help_section > 0) {
        // Chooses the section the viewer opens at, which gives a reference screen for what the H
        // key should bring up.
        sys.cs().ContextSection = help_section;
        try {
          // No keys are left by now, so the viewer draws its screen and stops at its first wait.
          // The exception is expected, and the screen stays as drawn.
          ViewHelp(sys);
        } catch (const ScriptExhausted&) {
        }
      }
      return ts.screen();
    }
  };
  return Probe().Run(kind, keys, help_section);
}

TEST(FilenameEntryHelp, HelpKeyOpensTheViewerOnlyWhereOffered) {
  struct Case {
    const char* what;
    int kind;
    std::string typed;
    bool offered;
  };
  const Case cases[] = {
      {"no drive, label file", 0, "YOURFILE\r", true},
      {"confirmation", 0, "B:YOURFILE\r", true},
      {"no drive, transport", 1, "YOURFILE\r", false},
      {"file in use", 2, "B:CUR\r", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Screen prompt = ScreenAfter(c.kind, {c.typed});
    const Screen after_h = ScreenAfter(c.kind, {c.typed, "H"});
    // Covers both kinds of case: where help is offered H must change the screen, and elsewhere it
    // must leave the prompt exactly as it was.
    EXPECT_EQ(after_h != prompt, c.offered) << after_h.Dump();
    if (c.offered) {
      // The file menu's section, not another.
      EXPECT_EQ(after_h.cells, ScreenAfter(c.kind, {c.typed}, 4).cells);
      // Shows that sections look different, without which the match with section 4 would prove
      // nothing.
      EXPECT_NE(after_h.cells, ScreenAfter(c.kind, {c.typed}, 5).cells);
      // Back from the viewer the prompt stands as it was and waits again.
      EXPECT_EQ(ScreenAfter(c.kind, {c.typed, "H", "\r"}), prompt);
    }
  }
}

}  // namespace
}  // namespace qs
