/*
 * Checks that a file copy either replaces its target whole or leaves it as it was, that the
 * existence check follows links, and that the program can tell its own directory and the working
 * one. The copy tests compare contents through ReadAll and count directory entries through
 * EntriesIn, since a leftover temporary would show only in the count.
 */
#include "platform/host_file_copy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/io_error.h"
#include "platform/program_location.h"
#include "support/temp_dir.h"

namespace qs {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as "", just like an empty one, so the tests compare against
// contents that are not empty.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

size_t EntriesIn(const std::string& dir) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
  return n;
}

// Bytes of every value, longer than one read of the copy.
std::string Sample() {
  std::string bytes;
  // 131 is odd, so each run of 256 bytes holds all 256 values: 0, 131, 6 (262 - 256), 137 and so
  // on.
  for (int i = 0; i < 200000; ++i) bytes += static_cast<char>((i * 131) % 256);
  return bytes;
}

TEST(CopyHostFile, CopiesEveryByteOverAnOlderFile) {
  testing::TempDir tmp;
  const std::string from = tmp.path() + "/from", to = tmp.path() + "/to";
  WriteAll(from, Sample());
  WriteAll(to, "old and longer than nothing");
  ::chmod(to.c_str(), 0600);
  CopyHostFile(from, to);
  EXPECT_EQ(ReadAll(to), Sample());
  struct stat st;
  ASSERT_EQ(::stat(to.c_str(), &st), 0);
  // The older file was set to 0600, so 0644 shows that the copy does not take over the mode of the
  // file it replaces.
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  EXPECT_EQ(EntriesIn(tmp.path()), 2u);
}

TEST(CopyHostFile, FailuresLeaveTheTargetAsItWas) {
  testing::TempDir tmp;
  const std::string to = tmp.path() + "/to";
  WriteAll(to, "kept");
  struct Case {
    std::string from, to;
    int code;
  };
  // In the last case the source exists and the target's directory does not, which gives the same
  // code as an absent source.
  const Case cases[] = {
      {tmp.path() + "/absent", to, err::kFileNotFound},
      {tmp.path(), to, err::kBadFileName},  // a directory reads as EISDIR
      {to, tmp.path() + "/no/such/dir/to", err::kFileNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from + " -> " + c.to);
    try {
      CopyHostFile(c.from, c.to);
      ADD_FAILURE() << "no failure";
    } catch (const IoError& e) {
      EXPECT_EQ(e.code, c.code);
      // The message names a file and gives the reason in words.
      EXPECT_NE(std::string(e.what()).find(tmp.path()), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(": "), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadAll(to), "kept");
    EXPECT_EQ(EntriesIn(tmp.path()), 1u);
  }
}

TEST(HostFileExists, FilesDirectoriesAndLinksThatLeadNowhere) {
  testing::TempDir tmp;
  WriteAll(tmp.path() + "/f", "");
  fs::create_symlink(tmp.path() + "/gone", tmp.path() + "/dangling");
  EXPECT_TRUE(HostFileExists(tmp.path() + "/f"));
  EXPECT_TRUE(HostFileExists(tmp.path()));
  EXPECT_FALSE(HostFileExists(tmp.path() + "/gone"));
  // The link itself exists, but the answer is about the file it points to.
  EXPECT_FALSE(HostFileExists(tmp.path() + "/dangling"));
}

TEST(ProgramLocation, TheExecutablesDirectoryAndTheWorkingDirectory) {
  const std::string dir = ProgramDirectory();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.front(), '/');
  EXPECT_NE(dir.back(), '/');
  EXPECT_TRUE(fs::equivalent(dir + "/test_platform", "/proc/self/exe"));

  testing::TempDir tmp;
  const fs::path old = fs::current_path();
  fs::current_path(tmp.path());
  // The temporary path may itself run through a link, so it is resolved before the comparison.
  EXPECT_EQ(CurrentDirectory(), fs::canonical(tmp.path()).string());
  // A working directory that was removed cannot be told.
  fs::remove(tmp.path());
  EXPECT_EQ(CurrentDirectory(), "");
  // The working directory is shared by the whole process; without this, later tests would run in a
  // removed directory and their relative paths would fail.
  fs::current_path(old);
}

}  // namespace
}  // namespace qs
