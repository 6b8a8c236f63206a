// The file menu: its keys, choosing and creating a label file, drive
// listings with label files in reverse video, erasing a label file with
// its companions, help, and names or files that must not be trusted.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "manager/manager_fixture.h"
#include "platform/terminal.h"

namespace qs::testing {
namespace {

namespace fs = std::filesystem;
const std::string kEsc = keys::kEsc;
const std::string kRet = keys::kReturn;

// Drives the menu with scripted keys. Keys are queued on term() before Run; when they run out
// while the menu waits for another, Run returns kEnd and the screen stays as it was at that wait.
// A kEnd result therefore means the program was still waiting, while kStartMenu means the menu was
// left.
class FileMenu : public ManagerScenario {
 protected:
  void WriteHostFile(const std::string& path, const std::string& bytes) {
    // The stream is a temporary, so the file is closed and complete when this statement ends.
    // Binary mode keeps the bytes exactly as given.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // Every file beneath the test's directory, as paths relative to it.
  std::set<std::string> AllFiles() {
    // A set makes two snapshots comparable whatever order the directory is walked in. Paths look
    // like "B/GONE.LKF", and directories themselves are not listed.
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(ts.tmp.path()))
      if (e.is_regular_file()) out.insert(fs::relative(e.path(), ts.tmp.path()).string());
    return out;
  }
  // A label file with its index files on drive B, closed again.
  void MakeLabelFileOnB(const std::string& name) {
    CreateLabelFile(name);
    AddLabels({MakeLabel("ALPHA")});
    // Both are closed so that the menu under test has to open the file itself, as it would one
    // left by an earlier session.
    sys().indexes.CloseIndex();
    sys().labels.Close();
  }
  // The title alone identifies the menu; the tests use this to see that a listing, prompt or
  // confirmation has given way to it.
  bool MenuShown() { return Text(2, 8, 14) == "Filename entry"; }
};

TEST_F(FileMenu, DrawsItsKeysAndReturnLeavesToStartMenu) {
  term().Key(kRet);
  EXPECT_EQ(Run(Next::kFileMenu), Next::kStartMenu);
  EXPECT_EQ(Text(2, 8, 51), "Filename entry -- do this to work with your labels!") << Dump();
  EXPECT_EQ(Text(5, 3, 3), "A-D");
  EXPECT_EQ(Text(5, 9, 22), "View drive directories");
  EXPECT_EQ(Text(8, 7, 12), "Erase a file");
  EXPECT_EQ(Text(24, 18, 6), "Return");
  EXPECT_EQ(Text(24, 27, 17), "To quit this menu");
  // Key boxes and labels of this menu are in the normal colour.
  const ConsoleState& cs = sys().cs();
  // The low four bits of the attribute hold the foreground colour; the mask drops the background
  // and the high bit.
  EXPECT_EQ(screen().at(2, 8).attr & 0x0F, cs.NormalFg);
  EXPECT_EQ(screen().at(1, 1).attr & 0x0F, cs.NormalFg);
  EXPECT_EQ(cs.KeyLineFg, 11) << "KeyLineFg restored";
}

// No key is queued, so the run stops at the menu's first wait. The cursor is read from the last
// picture presented to the terminal, which is what a user would see.
TEST_F(FileMenu, WaitsWithCursorUnderTheFKey) {
  ASSERT_EQ(Run(Next::kFileMenu), Next::kEnd);
  EXPECT_TRUE(term().last_presented().cursor.visible);
  EXPECT_EQ(term().last_presented().cursor.row, 2);
  EXPECT_EQ(term().last_presented().cursor.col, 4);
}

class ChooseKey : public FileMenu, public ::testing::WithParamInterface<std::string> {};

TEST_P(ChooseKey, ShowsExampleRecordBeforeAskingForName) {
  term().Key(GetParam());
  ASSERT_EQ(Run(Next::kFileMenu), Next::kEnd);
  // The run has stopped at the name prompt with the example already drawn. Field contents such as
  // the name are in reverse video, but the remark at row 9 is not.
  EXPECT_EQ(Text(2, 3, 11), "SMITH, JOHN") << Dump();
  EXPECT_TRUE(Reversed(screen().at(2, 3)));
  EXPECT_EQ(Text(9, 15, 28), "this is an example record !!");
  EXPECT_FALSE(Reversed(screen().at(9, 15)));
  EXPECT_EQ(Text(6, 23, 10), "45319-4500");
  EXPECT_EQ(Text(12, 29, 6), "DEALER");
  EXPECT_EQ(Text(2, 61, 10), "01-25-1987");
  EXPECT_EQ(Text(14, 33, 10), "01-25-1987");
}

INSTANTIATE_TEST_SUITE_P(FileMenu, ChooseKey, ::testing::Values("F", "f"));

TEST_F(FileMenu, NewFileIsCreatedAndOpensTheRecordScreen) {
  term().Key("F");
  term().Type("B:NEWFILE");
  // A new name takes one Return more than the existing file in ExistingFileOpensAtItsFirstLabel,
  // which opens after a single one.
  term().Keys({kRet, kRet});
  ASSERT_EQ(Run(Next::kFileMenu), Next::kEnd);
  EXPECT_EQ(Text(4, 61, 13), "B:NEWFILE.LKF") << Dump();
  EXPECT_EQ(Text(8, 61, 2), " 0");
  EXPECT_EQ(Text(25, 1, 11), "<P> Print  ");
  // A file without labels is not empty: it already holds nine records of 253 bytes, 2277 bytes in
  // all.
  EXPECT_EQ(fs::file_size(ts.DrivePath('B', "NEWFILE.LKF")), 9u * 253u);
  for (const char* ext : {"XSX", "XGX", "XPX", "XEX", "XAX", "XKX"})
    EXPECT_TRUE(fs::exists(ts.DrivePath('B', std::string("NEWFILE.") + ext))) << ext;
}

TEST_F(FileMenu, CreatingFileMessageIsOnTheTerminalWhileTheFileIsMade) {
  term().Key("F");
  term().Type("B:NEWFILE");
  term().Keys({kRet, kRet});
  int writes_seen = 0, writes_under_message = 0;
  // The hook runs during the file calls, so it can compare each write to the label file with what
  // the terminal shows at that moment. Using last_presented() matters: a message drawn but not yet
  // sent to the terminal would not count.
  ts.fs.watch = [&](FileCall call, const std::string& path) {
    // The length test comes first because size() - 4 would wrap around for a shorter path.
    if (call == FileCall::kWrite && path.size() > 4 &&
        path.compare(path.size() - 4, 4, ".LKF") == 0) {
      ++writes_seen;
      if (term().last_presented().Text(8, 61, 20) == "creating file ...   ")
        ++writes_under_message;
    }
  };
  const Next next = Run(Next::kFileMenu);
  // The hook refers to local counters, so it is removed before the ASSERT lines, which can leave
  // the function early.
  ts.fs.watch = nullptr;
  ASSERT_EQ(next, Next::kEnd);
  // Without this, a run that wrote nothing would pass the comparison below as 0 equal to 0.
  ASSERT_GT(writes_seen, 0);
  EXPECT_EQ(writes_under_message, writes_seen) << "the header records are written unseen";
}

TEST_F(FileMenu, ExistingFileOpensAtItsFirstLabel) {
  MakeLabelFileOnB("OLD");
  term().Key("F");
  term().Type("B:OLD");
  term().Key(kRet);
  ASSERT_EQ(Run(Next::kFileMenu), Next::kEnd);
  EXPECT_EQ(Trimmed(ShownSortLine()), "ALPHA") << Dump();
  EXPECT_EQ(Text(8, 61, 2), " 1");
}

struct GiveUpCase {
  const char* name;
  // The menu key that opens the name prompt; the empty name that follows must have the same effect
  // for both.
  std::string key;
};

class GivingUp : public FileMenu, public ::testing::WithParamInterface<GiveUpCase> {};

TEST_P(GivingUp, ReturnsToMenuWithNothingChanged) {
  MakeLabelFileOnB("KEEP");
  // Taken after the label file is made, so the comparison covers its index files too and would
  // show a file created, renamed or deleted by the abandoned prompt.
  const std::set<std::string> before = AllFiles();
  term().Keys({GetParam().key, kRet});  // an empty name gives up
  ASSERT_EQ(Run(Next::kFileMenu), Next::kEnd);
  EXPECT_TRUE(MenuShown()) << Dump();
  EXPECT_EQ(AllFiles(), before);
  EXPECT_FALSE(sys().labels.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(FileMenu, GivingUp,
                         ::testing::Values(GiveUpCase{"Choose", "F"}, GiveUpCase{"Erase", "E"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileMenu, ListingShowsEveryFileWithLabelFilesReversed) {
  MakeLabelFileOnB("TEST");
  WriteHostFile(ts.DrivePath('B', "NOTES.TXT"), "hello");
  // Removing five of the six index files leaves three entries for the drive, so the fourth column
  // of the first row must stay blank.
  for (const char* ext : {"XGX", "XPX", "XEX", "XAX", "XKX"})
    fs::remove(ts.DrivePath('B', std::string("TEST.") + ext));
  term().Key("b");
  ASSERT_EQ(Run(Next::kFileMenu), Next::kEnd);
  EXPECT_EQ(Text(1, 1, 12), "NOTES   .TXT") << Dump();
  EXPECT_EQ(Text(1, 19, 12), "TEST    .LKF");
  EXPECT_EQ(Text(1, 37, 12), "TEST    .XSX");
  EXPECT_EQ(Text(1, 55, 12), std::string(12, ' '));
  EXPECT_FALSE(Reversed(screen().at(1, 1)));
  EXPECT_TRUE(Reversed(screen().at(1, 19)));
  // Column 30 is the last of the entry's twelve characters (19 + 11), so the reverse video covers
  // its full width.
  EXPECT_TRUE(Reversed(screen().at(1, 30)));
  EXPECT_FALSE(Reversed(screen().at(1, 37)));
  EXPECT_EQ(Text(25, 20, 24), "Press Return to continue");
  EXPECT_EQ(term().last_presented().cursor.row, 25);
  EXPECT_EQ(term().last_presented().cursor.col, 48);
}

TEST_F(FileMenu, ListingWaitsForReturnThenMenu) {
  // X and Esc must be ignored by the listing. If either closed it, the final Return would reach
  // the menu and leave it, and Run would give kStartMenu instead of kEnd.
  term().Keys({"B", "X", kEsc, kRet});
  ASSERT_EQ(Run(Next::kFileMenu), Next::kEnd);
  EXPECT_TRUE(MenuShown()) << Dump();
}

TEST_F(FileMenu, ListingWrapsFourEntriesToARow) {
  for (int i = 0; i < 6; ++i)
    WriteHostFile(ts.DrivePath('C', "F" + std::to_string(i) + ".DAT"), "x");
  term().Key("C");
  ASSERT_EQ(Run(Next::kFileMenu), Next::kEnd);
  // Entry i, counted from 0, stands in row i / 4 + 1 and column 1 + 18 * (i % 4): F3 ends row 1 at
  // column 55, and F5 lands in row 2 at column 19.
  EXPECT_EQ(Text(1, 55, 12), "F3      .DAT") << Dump();
  EXPECT_EQ(Text(2, 1, 12), "F4      .DAT");
  EXPECT_EQ(Text(2, 19, 12), "F5      .DAT");
}

// How a host file name becomes a 12-character entry, and which entries
// stand out as label files.
struct EntryCase {
  const char* name;
  const char* host_name;
  std::string entry;
  bool reversed;
};

// A name is padded to eight characters or cut to seven plus a tilde, and an extension over three
// characters is cut to two plus a tilde. That is why archive.lkfold shows as .LK~ and is not
// highlighted. The two UTF-8 bytes of the accented letter become the single byte 0x82, its code in
// the PC character set, so the columns still line up.
class ListingEntry : public FileMenu, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(ListingEntry, IsTwelveCharactersEndingWithExtension) {
  WriteHostFile(ts.DrivePath('C', GetParam().host_name), "x");
  term().Key("C");
  ASSERT_EQ(Run(Next::kFileMenu), Next::kEnd);
  EXPECT_EQ(Text(1, 1, 12), GetParam().entry) << Dump();
  EXPECT_EQ(Reversed(screen().at(1, 1)), GetParam().reversed);
}

INSTANTIATE_TEST_SUITE_P(
    FileMenu, ListingEntry,
    ::testing::Values(EntryCase{"Plain", "notes.txt", "NOTES   .TXT", false},
                      EntryCase{"LowerCaseLabelFile", "lower.lkf", "LOWER   .LKF", true},
                      EntryCase{"LongName", "averyverylongname.lkf", "AVERYVE~.LKF", true},
                      EntryCase{"LongExtension", "archive.lkfold", "ARCHIVE .LK~", false},
                      EntryCase{"NoExtension", "README", "README      ", false},
                      EntryCase{"Utf8Name", "caf\xC3\xA9.txt", "CAF\x82    .TXT", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ListingFailure {
  const char* name;
  bool missing_directory;
};

class ListingFails : public FileMenu, public ::testing::WithParamInterface<ListingFailure> {};

TEST_P(ListingFails, SaysFileNotFoundWithoutErrorBox) {
  // Points drive D at a directory that does not exist; the other case leaves D present but empty.
  // Both must give the same message.
  if (GetParam().missing_directory)
    ::setenv("QUILLSTONE_DRIVE_D", (ts.tmp.path() + "/no-such-dir").c_str(), 1);
  term().Key("D");
  ASSERT_EQ(Run(Next::kFileMenu), Next::kEnd);
  EXPECT_EQ(Text(3, 1, 14), "File not found") << Dump();
  // Failing to list a drive is an ordinary answer here, so neither the error box text in row 20
  // nor a beep may appear.
  EXPECT_EQ(screen().RowText(20).find("Error#"), std::string::npos);
  EXPECT_EQ(term().beeps(), 0);
  EXPECT_EQ(Text(25, 20, 24), "Press Return to continue");
}

INSTANTIATE_TEST_SUITE_P(FileMenu, ListingFails,
                         ::testing::Values(ListingFailure{"EmptyDrive", false},
                                           ListingFailure{"MissingDrive", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EraseCase {
  const char* name;
  std::string answer;
  bool erased;
};

class Erase : public FileMenu, public ::testing::WithParamInterface<EraseCase> {};

TEST_P(Erase, DeletesLabelFileAndCompanionsOnlyWhenConfirmed) {
  MakeLabelFileOnB("GONE");
  MakeLabelFileOnB("STAY");
  // Shares the base name but not a companion extension, so it must survive the erasure, as must
  // the STAY files.
  WriteHostFile(ts.DrivePath('B', "GONE.TXT"), "not a companion");
  // GONE.BMS does not exist: its failed deletion is passed over.
  const std::set<std::string> before = AllFiles();
  term().Key("E");
  term().Type("B:GONE");
  term().Key(kRet);
  // The script ends before the question is answered, so nothing has been deleted yet and the
  // snapshot in before still holds for the later runs.
  ASSERT_EQ(Run(Next::kFileMenu), Next::kEnd);
  EXPECT_EQ(Text(24, 3, 6), "Return") << Dump();
  EXPECT_EQ(Text(24, 12, 17), "To erase the file");
  EXPECT_EQ(Text(24, 42, 23), "To quit without erasing");
  EXPECT_TRUE(Reversed(screen().at(24, 12)));
  EXPECT_TRUE(Reversed(screen().at(23, 1)));
  EXPECT_EQ(Text(20, 41, 14), "B:GONE.LKF    ");
  // The high bit of a PC text attribute marks blinking, which draws the eye to the name about to
  // be erased.
  EXPECT_TRUE(screen().at(20, 41).attr & 0x80);

  // Help from the confirmation puts the screen back and waits again.
  const Screen confirmation = screen();
  FreshConsole();
  term().Key("E");
  term().Type("B:GONE");
  term().Keys({kRet, "H", kRet});
  ASSERT_EQ(Run(Next::kFileMenu), Next::kEnd);
  EXPECT_EQ(screen().cells, confirmation.cells) << Dump();

  FreshConsole();
  term().Key("E");
  term().Type("B:GONE");
  // The first Return after H closes the help and must not confirm the erasure; X must be ignored.
  // Only then comes the answer of this case.
  term().Keys({kRet, "H", kRet, "X", GetParam().answer});
  ASSERT_EQ(Run(Next::kFileMenu), Next::kEnd);
  EXPECT_TRUE(MenuShown()) << Dump();
  EXPECT_EQ(term().beeps(), 0) << "no error box";
  // Starts from the earlier snapshot and takes out just the label file and its six index files, so
  // an unrelated file deleted by mistake would also fail the comparison.
  std::set<std::string> expected = before;
  if (GetParam().erased)
    for (const char* ext : {"LKF", "XSX", "XGX", "XPX", "XEX", "XAX", "XKX"})
      expected.erase(std::string("B/GONE.") + ext);
  EXPECT_EQ(AllFiles(), expected);
}

INSTANTIATE_TEST_SUITE_P(FileMenu, Erase,
                         ::testing::Values(EraseCase{"Confirmed", kRet, true},
                                           EraseCase{"Esc", kEsc, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileMenu, HelpPutsMenuBack) {
  ASSERT_EQ(Run(Next::kFileMenu), Next::kEnd);
  const Screen menu = screen();
  FreshConsole();
  term().Keys({"H"});
  ASSERT_EQ(Run(Next::kFileMenu), Next::kEnd);
  // Shows that H really changes the screen; otherwise the check that the menu comes back would
  // pass even if help did nothing.
  EXPECT_NE(screen().cells, menu.cells) << "help is showing";
  FreshConsole();
  // Return here closes the help only. Had it also left the menu, Run would have given kStartMenu.
  term().Keys({"H", kRet});
  // Back in the menu's wait: the same screen, the same keys awaited.
  ASSERT_EQ(Run(Next::kFileMenu), Next::kEnd);
  EXPECT_EQ(screen().cells, menu.cells) << Dump();
  EXPECT_EQ(term().last_presented().cursor.row, 2);
  EXPECT_EQ(term().last_presented().cursor.col, 4);
}

// Names that must never reach outside the drive's directory, and a missing
// drive: refused, the user back in the menu or the name prompt, nothing
// created anywhere.
class UnsafeName : public FileMenu, public ::testing::WithParamInterface<std::string> {};

TEST_P(UnsafeName, IsRefusedAndCreatesNothing) {
  ::setenv("QUILLSTONE_DRIVE_D", (ts.tmp.path() + "/no-such-dir").c_str(), 1);
  const std::set<std::string> before = AllFiles();
  term().Key("F");
  term().Type(GetParam());
  // The spare Returns dismiss whatever message or prompt the refusal brings up. How many are used
  // differs by name, and one left over leaves the menu, so both endings are accepted below.
  term().Keys({kRet, kRet, kRet});
  const Next ended = Run(Next::kFileMenu);
  EXPECT_TRUE(ended == Next::kEnd || ended == Next::kStartMenu) << Dump();
  EXPECT_EQ(AllFiles(), before) << Dump();
  EXPECT_FALSE(fs::exists(fs::path(ts.tmp.path()) / "X.LKF"));
  // The snapshots do not look above the test's own directory, so its parent is checked separately
  // for a name that climbed too far.
  EXPECT_FALSE(fs::exists(fs::path(ts.tmp.path()).parent_path() / "X.LKF"));
  EXPECT_NE(Text(25, 1, 11), "<P> Print  ") << "no record screen for a refused name";
}

// The names try parent directories, both kinds of path separator, a drive whose directory is
// missing, and a blank without a drive colon.
INSTANTIATE_TEST_SUITE_P(FileMenu, UnsafeName,
                         ::testing::Values("B:../X", "B:..", "B:A/X", "B:A\\X", "D:X", "B X"));

// Files that are no label files: refused by filename entry, or (with a
// plausible length) browsed; either way no byte of them changes.
struct NotALabelFile {
  const char* name;
  // The lengths cover twelve whole records of 253 bytes, fifteen records and 205 bytes over
  // (4000), one record and 47 bytes over (300), and less than a single record (10).
  size_t length;
  bool random;
};

class DamagedFile : public FileMenu, public ::testing::WithParamInterface<NotALabelFile> {};

TEST_P(DamagedFile, IsRefusedOrBrowsedWithoutLosingAByte) {
  std::string bytes(GetParam().length, '\0');
  // The fixed seed gives the same junk on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  if (GetParam().random)
    for (char& b : bytes) b = static_cast<char>(rng());
  const std::string path = ts.DrivePath('B', "JUNK.LKF");
  WriteHostFile(path, bytes);
  std::set<std::string> outside = AllFiles();
  term().Key("F");
  term().Type("B:JUNK");
  // Return resumes from an error box or opens the quit prompt; the rest is
  // harmless in the file menu and browses on the record screen.
  term().Keys({kRet, kRet, kEsc, keys::kRight, keys::kRight, keys::kLeft, kRet, kRet});
  Run(Next::kFileMenu);
  // The junk may be refused or shown, but it must not bring the program to an end.
  EXPECT_FALSE(program_ended) << Dump();
  EXPECT_EQ(ts.ReadHostFile(path), bytes) << Dump();
  std::set<std::string> outside_after;
  // rfind with position 0 tests whether the path starts with "B/". Files on drive B are left out
  // because opening the junk may add companions beside it; its own bytes were compared above.
  for (const std::string& f : AllFiles())
    if (f.rfind("B/", 0) != 0) outside_after.insert(f);
  // The same filter for the earlier snapshot. erase returns the following iterator, so the loop
  // goes on correctly after removing an element.
  for (auto it = outside.begin(); it != outside.end();)
    it = it->rfind("B/", 0) == 0 ? outside.erase(it) : std::next(it);
  EXPECT_EQ(outside_after, outside);
}

INSTANTIATE_TEST_SUITE_P(FileMenu, DamagedFile,
                         ::testing::Values(NotALabelFile{"RandomWholeRecords", 12 * 253, true},
                                           NotALabelFile{"RandomOddLength", 4000, true},
                                           NotALabelFile{"ShortZeros", 300, false},
                                           NotALabelFile{"TenBytes", 10, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qs::testing
