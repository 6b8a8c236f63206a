/*
 * Checks how a drive letter and file name become a host path, and which names are refused with
 * which error code. The fixture points drive B at a fresh directory through QUILLSTONE_DRIVE_B, so
 * a test sees just the files it makes there with Touch. Results are compared as the path from
 * ResolveFileName, the code from CodeOf or the names from ListDrive. One test passes a
 * FaultyFileSystem to count directory listings and make them fail.
 */
#include "platform/drives.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/io_error.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

namespace qs {
namespace {

class DrivesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One level below the temporary directory, so a name that climbed out with ".." would still
    // land inside it.
    dir_ = tmp_.path() + "/b";
    std::filesystem::create_directories(dir_);
    ::setenv("QUILLSTONE_DRIVE_B", dir_.c_str(), 1);
  }
  void TearDown() override { ::unsetenv("QUILLSTONE_DRIVE_B"); }
  void Touch(const std::string& name) { std::ofstream(dir_ + "/" + name) << "x"; }
  // Gives 0 for a name that resolves; an exception other than IoError passes through and fails the
  // test.
  int CodeOf(const std::string& dos) {
    try {
      ResolveFileName(dos);
    } catch (const IoError& e) {
      return e.code;
    }
    return 0;
  }
  testing::TempDir tmp_;
  std::string dir_;
};

TEST_F(DrivesTest, NamesResolveBeneathTheirDrive) {
  EXPECT_EQ(ResolveFileName("B:YOURFILE.LKF"), dir_ + "/YOURFILE.LKF");
  EXPECT_EQ(ResolveFileName("b:X"), dir_ + "/X");
}

TEST_F(DrivesTest, UnusableNamesAreFilenameErrors) {
  // The NUL case passes its length, 9, because a string built from the bare literal would stop at
  // the NUL and be just "B:A".
  struct Case {
    std::string name;
    int code;
  } cases[] = {
      {"B:../ESCAPE.LKF", err::kBadFileName},
      {"B:..", err::kBadFileName},
      {"B:SUB/FILE.LKF", err::kBadFileName},
      {"B:SUB\\FILE", err::kBadFileName},
      {std::string("B:A\0B.LKF", 9), err::kBadFileName},
      {"B:A\x1b" "B.LKF", err::kBadFileName},
      {"B:", err::kBadFileName},
      {"NODRIVE.LKF", err::kBadFileName},
      {"1:FILE.LKF", err::kBadFileName},
  };
  for (const auto& c : cases) EXPECT_EQ(CodeOf(c.name), c.code) << c.name;
}

TEST_F(DrivesTest, MissingDriveDirectoryIsAFilenameError) {
  ::setenv("QUILLSTONE_DRIVE_C", (tmp_.path() + "/nowhere").c_str(), 1);
  EXPECT_EQ(CodeOf("C:FILE.LKF"), err::kPathNotFound);
  EXPECT_THROW(ListDrive('C'), IoError);
  ::unsetenv("QUILLSTONE_DRIVE_C");
}

TEST_F(DrivesTest, ExistingFileDifferingOnlyInCaseIsFound) {
  Touch("mylist.lkf");
  EXPECT_EQ(ResolveFileName("B:MYLIST.LKF"), dir_ + "/mylist.lkf");
  Touch("MYLIST.LKF");  // an exact match wins over a case variant
  EXPECT_EQ(ResolveFileName("B:MYLIST.LKF"), dir_ + "/MYLIST.LKF");
}

// The directory is listed only for a name that is not there as given, so
// resolving a name costs the same however many files the drive holds; a
// listing that fails leaves the name as given.
TEST_F(DrivesTest, TheDirectoryIsListedOnlyForAMissingName) {
  testing::FaultyFileSystem fs;
  Touch("HERE.LKF");
  Touch("other.lkf");
  EXPECT_EQ(ResolveFileName("B:HERE.LKF", fs), dir_ + "/HERE.LKF");
  EXPECT_EQ(fs.calls(FileCall::kListing), 0);
  EXPECT_EQ(ResolveFileName("B:OTHER.LKF", fs), dir_ + "/other.lkf");
  EXPECT_EQ(fs.calls(FileCall::kListing), 1);
  fs.Fail(FileCall::kListing, err::kDeviceIo);
  EXPECT_EQ(ResolveFileName("B:OTHER.LKF", fs), dir_ + "/OTHER.LKF");
  // One listing uses the fault up, so it is armed again here; the ListDrive after the throw
  // succeeds with nothing cleared.
  fs.Fail(FileCall::kListing, err::kDeviceIo);
  EXPECT_THROW(ListDrive('B', fs), IoError);
  EXPECT_EQ(ListDrive('B', fs), (std::vector<std::string>{"HERE.LKF", "other.lkf"}));
}

TEST_F(DrivesTest, LinksAreNotFollowedOutOfTheDrive) {
  // The link's own name is well formed, so the error can come only from where it leads.
  std::filesystem::create_symlink("/etc/passwd", dir_ + "/LINK.LKF");
  EXPECT_EQ(CodeOf("B:LINK.LKF"), err::kBadFileName);
}

TEST_F(DrivesTest, ListingShowsRegularFilesSorted) {
  EXPECT_THROW(ListDrive('B'), IoError);  // no files yet
  Touch("ZED.TXT");
  // Made after ZED.TXT but expected before it, so the order comes from sorting and not from
  // creation.
  Touch("ABC.LKF");
  std::filesystem::create_directories(dir_ + "/SUBDIR");
  EXPECT_EQ(ListDrive('B'), (std::vector<std::string>{"ABC.LKF", "ZED.TXT"}));
}

TEST_F(DrivesTest, UnsetDriveIsTheCurrentDirectory) {
  ::unsetenv("QUILLSTONE_DRIVE_D");
  EXPECT_EQ(DriveDirectory('D'), ".");
  EXPECT_TRUE(DriveExists('D'));
}

}  // namespace
}  // namespace qs
