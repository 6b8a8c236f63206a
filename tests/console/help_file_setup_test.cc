/*
 * Checks how a working copy of the help file is made from a list of installed copies, using real
 * files in a temporary directory. The fixture builds the directory tree and the places pointing
 * into it; its tests write files there, call PrepareHelpFile, then compare the returned outcome
 * and texts with what is left on disk. A mark character fills the generated files, so the bytes
 * show which copy was taken. The last two tests do without the fixture, one for the default list
 * of places, the other for the start-up call, which works on the process's current directory and
 * stderr.
 */
#include "console/help_file_setup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/help_file.h"
#include "platform/program_location.h"
#include "support/temp_dir.h"

namespace qs {
namespace {

namespace fs = std::filesystem;
using Outcome = HelpFileSetup::Outcome;

// A file that cannot be opened gives an empty string, just as an empty file does, so tests that
// must tell the two apart ask fs::exists as well.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const std::string& bytes) {
  // The stream is a temporary, closed at the end of this statement, so the bytes are on file
  // before the next call reads them.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Help text of `records` records whose bytes tell the copy they came from.
std::string HelpBytes(int records, char mark) {
  std::string bytes(static_cast<size_t>(records) * kHelpRecordLength, mark);
  // Needs at least one record: with zero records the string is empty and index 1 is out of range.
  bytes[1] = '\0';  // binary content survives the copy
  return bytes;
}

// A working directory and two installation directories in a private place.
class PrepareHelpFileTest : public ::testing::Test {
 protected:
  PrepareHelpFileTest() {
    for (const char* d : {"work", "first/share/quillstone", "second/share/quillstone"})
      fs::create_directories(tmp_.path() + "/" + d);
    places_.working_dir = tmp_.path() + "/work";
    places_.working_copy = places_.working_dir + "/LKSHELPF.TTT";
    // The order matters: the first usable entry is expected to win.
    places_.installed = {First(), Second()};
  }
  std::string First() const { return tmp_.path() + "/first/share/quillstone/LKSHELPF.TTT"; }
  std::string Second() const { return tmp_.path() + "/second/share/quillstone/LKSHELPF.TTT"; }
  std::string Working() const { return places_.working_copy; }
  // Directory order is unspecified, so compare the result only with lists of at most one name, or
  // sort it first.
  std::vector<std::string> FilesInWorkingDir() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(places_.working_dir))
      names.push_back(e.path().filename().string());
    return names;
  }
  // Each line ends in a newline, the last one too, so a search for "\n  path\n" matches a whole
  // line and not part of one.
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
  }

  testing::TempDir tmp_;
  HelpFilePlaces places_;
};

// Which working copies are replaced and from which installed copy.
TEST_F(PrepareHelpFileTest, ReplacesOnlyAWorkingCopyWithoutRecords) {
  enum WorkingCopy { kMissing, kEmpty, kShort, kWhole };
  enum Installed { kBoth, kSecondOnly, kFirstEmpty };
  struct Case {
    WorkingCopy working;
    Installed installed;
    Outcome outcome;
    // Also selects the expected source: '1' means First(), '2' means Second(), and 'W' means the
    // working copy was kept.
    char expected_mark;  // the working copy's bytes afterwards
    const char* notice_lead;
  };
  const Case cases[] = {
      {kMissing, kBoth, Outcome::kCopied, '1', "LKSHELPF.TTT copied here from "},
      {kMissing, kSecondOnly, Outcome::kCopied, '2', "LKSHELPF.TTT copied here from "},
      {kMissing, kFirstEmpty, Outcome::kCopied, '2', "LKSHELPF.TTT copied here from "},
      {kEmpty, kBoth, Outcome::kCopied, '1', "Empty LKSHELPF.TTT replaced from "},
      {kShort, kBoth, Outcome::kCopied, '1', "Empty LKSHELPF.TTT replaced from "},
      {kWhole, kBoth, Outcome::kPresent, 'W', ""},
      {kWhole, kSecondOnly, Outcome::kPresent, 'W', ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "working " << c.working << ", installed " << c.installed);
    // The rows share one directory, so files of the previous row must go first; removing a missing
    // file is no error. Second() needs no removal because every row rewrites it.
    fs::remove(Working());
    fs::remove(First());
    if (c.working == kEmpty) WriteAll(Working(), "");
    // One byte short of a record: the file is not empty on disk, yet holds no whole record and so
    // counts as empty.
    if (c.working == kShort) WriteAll(Working(), std::string(kHelpRecordLength - 1, 'S'));
    if (c.working == kWhole) WriteAll(Working(), HelpBytes(1, 'W'));
    if (c.installed == kBoth) WriteAll(First(), HelpBytes(30, '1'));
    if (c.installed == kFirstEmpty) WriteAll(First(), "");
    // Present in every row, so a '2' under kBoth would reveal that the places were tried in the
    // wrong order.
    WriteAll(Second(), HelpBytes(30, '2'));

    const HelpFileSetup setup = PrepareHelpFile(places_);
    EXPECT_EQ(setup.outcome, c.outcome);
    const int records = c.expected_mark == 'W' ? 1 : 30;
    EXPECT_EQ(ReadAll(Working()), HelpBytes(records, c.expected_mark));
    // Also catches a temporary file left beside the finished copy.
    EXPECT_EQ(FilesInWorkingDir(), std::vector<std::string>{"LKSHELPF.TTT"});
    if (c.outcome == Outcome::kCopied) {
      const std::string source = c.expected_mark == '1' ? First() : Second();
      EXPECT_EQ(setup.source, source);
      // The notice names the installed copy's directory, its end at least.
      const std::string dir = c.expected_mark == '1' ? "/first/share/quillstone"
                                                     : "/second/share/quillstone";
      // Searching backwards from position 0 can match only at the very start, which makes this a
      // prefix test.
      EXPECT_EQ(setup.notice.rfind(c.notice_lead, 0), 0u) << setup.notice;
      EXPECT_EQ(setup.notice.substr(setup.notice.size() - dir.size()), dir);
      EXPECT_LE(setup.notice.size(), 79u);
      // The whole mode is compared, 0644, so a missing read bit fails as much as an extra write
      // bit.
      EXPECT_EQ(fs::status(Working()).permissions() & fs::perms::all,
                fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                    fs::perms::others_read);
    } else {
      EXPECT_EQ(setup.notice, "");
    }
    EXPECT_TRUE(setup.problem.empty()) << Joined(setup.problem);
  }
}

// Without a usable installed copy nothing is created, and the words name
// the file, the directory and every place looked at.
TEST_F(PrepareHelpFileTest, NoInstalledCopyExplainsAndCreatesNothing) {
  WriteAll(Second(), std::string(100, 'x'));  // too short to be a help file
  // The missing case has to run first, because the empty file written for the second pass stays
  // there.
  for (const bool empty_working : {false, true}) {
    SCOPED_TRACE(empty_working ? "empty working copy" : "missing working copy");
    if (empty_working) WriteAll(Working(), "");
    const HelpFileSetup setup = PrepareHelpFile(places_);
    EXPECT_EQ(setup.outcome, Outcome::kUnavailable);
    EXPECT_EQ(setup.notice, "");
    const std::string words = Joined(setup.problem);
    EXPECT_NE(words.find(empty_working ? "the help file LKSHELPF.TTT in the current directory " +
                                             places_.working_dir + " is empty"
                                       : "the help file LKSHELPF.TTT is missing from the "
                                         "current directory " + places_.working_dir),
              std::string::npos)
        << words;
    // Both paths must stand on adjacent lines of their own, in the order they were tried.
    EXPECT_NE(words.find("\n  " + First() + "\n  " + Second() + "\n"), std::string::npos) << words;
    EXPECT_EQ(fs::exists(Working()), empty_working);
    if (empty_working) {
      EXPECT_EQ(fs::file_size(Working()), 0u);
    }
    EXPECT_EQ(ReadAll(Second()), std::string(100, 'x'));
  }
  places_.installed.clear();
  const std::string words = Joined(PrepareHelpFile(places_).problem);
  EXPECT_NE(words.find("there is no installed copy"), std::string::npos) << words;
}

// A working directory that cannot be written to: the reason is told and
// the empty working copy is left as it was, with no half-made copy beside
// it. Root writes anywhere, so the check runs as an unprivileged user.
TEST_F(PrepareHelpFileTest, ReadOnlyWorkingDirectoryIsExplained) {
  WriteAll(First(), HelpBytes(30, '1'));
  WriteAll(Working(), "");
  ASSERT_EQ(::chmod(tmp_.path().c_str(), 0755), 0);  // reachable for that user
  // Mode 0555 still lets the directory be listed and entered, but no entry can be created, renamed
  // or removed in it.
  ASSERT_EQ(::chmod(places_.working_dir.c_str(), 0555), 0);
  // The statement runs in a child process, so the dropped privileges do not reach later tests. The
  // group is changed before the user, since a process that has given up root may no longer change
  // its group. Exit status 3 means the privileges could not be dropped, 4 a wrong outcome or
  // wording.
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && (::setresgid(65534, 65534, 65534) != 0 ||
                                 ::setresuid(65534, 65534, 65534) != 0))
          std::_Exit(3);
        const HelpFileSetup setup = PrepareHelpFile(places_);
        const std::string words = Joined(setup.problem);
        const bool told = words.find("could not be copied there from " + First()) !=
                              std::string::npos &&
                          words.find("Permission denied") != std::string::npos;
        std::_Exit(setup.outcome == Outcome::kUnavailable && told ? 0 : 4);
      },
      ::testing::ExitedWithCode(0), "");
  ::chmod(places_.working_dir.c_str(), 0755);
  // The child's variables are gone, so the parent judges by the files on disk.
  EXPECT_EQ(FilesInWorkingDir(), std::vector<std::string>{"LKSHELPF.TTT"});
  EXPECT_EQ(fs::file_size(Working()), 0u);
}

// The notice fits row 25 (79 characters); a long installation path is
// shown by its end.
TEST_F(PrepareHelpFileTest, NoticeFitsOneRow) {
  // 138 characters: the slash, 120 letters and the 17 of "/share/quillstone". The last 46 are
  // therefore 29 letters d and that ending, and 30 + 3 + 46 gives 79.
  const std::string deep = "/" + std::string(120, 'd') + "/share/quillstone";
  fs::create_directories(tmp_.path() + deep);
  WriteAll(tmp_.path() + deep + "/LKSHELPF.TTT", HelpBytes(2, '1'));
  fs::create_directories(tmp_.path() + "/short");
  // The link gives the same directory a short name; the notice must show the path as given, not
  // the resolved one. It fits uncut while the temporary path has at most 41 characters (30 + 41 +
  // 8 = 79).
  fs::create_symlink(tmp_.path() + deep, tmp_.path() + "/short/q");
  struct Case {
    std::string dir, notice;
  };
  const Case cases[] = {
      // 30 characters of lead, "...", then the last 46 of the path.
      {tmp_.path() + deep, "LKSHELPF.TTT copied here from ..." + deep.substr(deep.size() - 46)},
      {tmp_.path() + "/short/q", "LKSHELPF.TTT copied here from " + tmp_.path() + "/short/q"},
  };
  for (const Case& c : cases) {
    // Without this the second case would find the whole copy made by the first and report
    // kPresent.
    fs::remove(Working());
    places_.installed = {c.dir + "/LKSHELPF.TTT"};
    const HelpFileSetup setup = PrepareHelpFile(places_);
    ASSERT_EQ(setup.outcome, Outcome::kCopied);
    EXPECT_EQ(setup.notice, c.notice);
    EXPECT_LE(setup.notice.size(), 79u);
  }
}

TEST(UsualHelpFilePlaces, BesideTheProgramFirstThenTheCompiledInPlace) {
  // For a program in /opt/qs/bin this is /opt/qs/share/quillstone/LKSHELPF.TTT.
  const std::string beside =
      (fs::path(ProgramDirectory()).parent_path() / "share/quillstone/LKSHELPF.TTT").string();
  HelpFilePlaces places = UsualHelpFilePlaces("/opt/qs/share/quillstone");
  EXPECT_EQ(places.working_copy, "LKSHELPF.TTT");
  EXPECT_EQ(places.working_dir, fs::current_path().string());
  EXPECT_EQ(places.installed,
            (std::vector<std::string>{beside, "/opt/qs/share/quillstone/LKSHELPF.TTT"}));
  // The same place twice is looked at once.
  places = UsualHelpFilePlaces(fs::path(beside).parent_path().string() + "/");
  // The argument ended in a slash, which must not make the place look like a different one.
  EXPECT_EQ(places.installed, std::vector<std::string>{beside});
  // An empty compiled-in directory adds no entry.
  EXPECT_EQ(UsualHelpFilePlaces("").installed, std::vector<std::string>{beside});
}

// What main does: the problem goes to stderr line by line after the
// program's name, the status is 2, and nothing is left in the directory.
TEST(PrepareHelpFileAtStart, ExplainsOnStderrAndTellsMainToEnd) {
  testing::TempDir tmp;
  // The current directory belongs to the whole process, so it is put back before the checks and
  // before the temporary directory goes away.
  const fs::path old = fs::current_path();
  fs::current_path(tmp.path());
  ::testing::internal::CaptureStderr();
  const int status = PrepareHelpFileAtStart("lkmn", (tmp.path() + "/nowhere").c_str());
  const std::string err = ::testing::internal::GetCapturedStderr();
  fs::current_path(old);
  EXPECT_EQ(status, 2);
  // The system reports the current directory with symbolic links resolved, hence canonical here;
  // the installed place below is expected just as it was passed in.
  EXPECT_EQ(err.rfind("lkmn: the help file LKSHELPF.TTT is missing from the current directory " +
                          fs::canonical(tmp.path()).string() + ",\n",
                      0),
            0u)
      << err;
  EXPECT_NE(err.find("\nlkmn:   " + tmp.path() + "/nowhere/LKSHELPF.TTT\n"), std::string::npos)
      << err;
  EXPECT_EQ(TakeHelpFileNotice(), "");
  EXPECT_TRUE(fs::is_empty(tmp.path()));
}

}  // namespace
}  // namespace qs
