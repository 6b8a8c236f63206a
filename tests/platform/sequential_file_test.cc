/*
 * Checks buffered reading and writing of one file at a time, mostly against real files in a
 * temporary directory. A file is opened by Create or OpenForReading, used in that direction only,
 * and closed by Close, which puts out the bytes still held. Failures arrive as IoError, which
 * CodeOf turns into a number to compare. The last test swaps in a file system that fails on
 * request, to show what survives a failed call.
 */
#include "platform/sequential_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/io_error.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

namespace qs {
namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Reads up to step bytes at a time until Read returns 0, which marks the end of the file; a short
// read does not end the loop.
std::string ReadWhole(SequentialFile& f, size_t step) {
  std::string out;
  std::vector<uint8_t> buf(step);
  while (size_t n = f.Read(buf.data(), buf.size())) out.append(buf.begin(), buf.begin() + n);
  return out;
}

// Gives the code of the IoError that op throws, or 0 when it throws none.
int CodeOf(const std::function<void()>& op) {
  try {
    op();
  } catch (const IoError& e) {
    return e.code;
  }
  return 0;
}

TEST(SequentialFile, WritesReachTheFileAtCloseAndReadBackInAnySteps) {
  testing::TempDir tmp;
  const std::string path = tmp.path() + "/OUT.DTA";
  std::string bytes;
  // 7 shares no factor with 256, so the pattern runs through all 256 byte values, zero and line
  // ends included, before it repeats.
  for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(i * 7 % 256);
  {
    SequentialFile f;
    f.Create(path);
    // Five bytes first, so that the large write begins with the buffer partly filled and the order
    // of the two is put to the test.
    f.Write(bytes.substr(0, 5));
    f.Write(bytes.substr(5));  // larger than the buffer
    f.Close();
  }
  EXPECT_EQ(Slurp(path), bytes);
  // One byte at a time, a middling step, and 1048576 bytes, which is more than the whole file of
  // 200000.
  for (size_t step : {size_t{1}, size_t{4096}, size_t{1} << 20}) {
    SequentialFile f;
    f.OpenForReading(path);
    EXPECT_EQ(ReadWhole(f, step), bytes) << step;
    uint8_t b;
    EXPECT_EQ(f.Read(&b, 1), 0u);  // and stays at the end
  }
}

TEST(SequentialFile, CreateEmptiesAnExistingFile) {
  testing::TempDir tmp;
  const std::string path = tmp.path() + "/OUT.PRN";
  std::ofstream(path) << "old contents that must go";
  SequentialFile f;
  f.Create(path);
  f.Write("new");
  f.Close();
  EXPECT_EQ(Slurp(path), "new");
}

TEST(SequentialFile, FailuresAreIoErrorsWithTheSystemsCodes) {
  testing::TempDir tmp;
  SequentialFile f;
  EXPECT_EQ(CodeOf([&] { f.OpenForReading(tmp.path() + "/MISSING.TXT"); }), err::kFileNotFound);
  // Opening for reading must not create the file.
  EXPECT_FALSE(std::filesystem::exists(tmp.path() + "/MISSING.TXT"));
  EXPECT_EQ(CodeOf([&] { f.OpenForReading(tmp.path()); }), err::kBadFileName);
  EXPECT_EQ(CodeOf([&] { f.Create(tmp.path()); }), err::kBadFileName);
  EXPECT_EQ(CodeOf([&] { f.Create(tmp.path() + "/NO/SUCH/DIR.TXT"); }), err::kFileNotFound);
  const std::string fifo = tmp.path() + "/PIPE";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A plain blocking open of a pipe for reading waits until someone opens it for writing, and here
  // nobody does.
  EXPECT_EQ(CodeOf([&] { f.OpenForReading(fifo); }), err::kBadFileName);  // and does not hang
  EXPECT_FALSE(f.IsOpen());
  uint8_t b;
  EXPECT_EQ(CodeOf([&] { f.Read(&b, 1); }), err::kBadFileNumber);
  EXPECT_EQ(CodeOf([&] { f.Write("x"); }), err::kBadFileNumber);
}

TEST(SequentialFile, ReadingAndWritingAreKeptApart) {
  testing::TempDir tmp;
  const std::string path = tmp.path() + "/F.TXT";
  std::ofstream(path) << "abc";
  SequentialFile f;
  f.OpenForReading(path);
  EXPECT_EQ(CodeOf([&] { f.Write("x"); }), err::kBadFileNumber);
  // Create is called while the file is still open for reading; the object changes direction
  // without a Close between.
  f.Create(path);
  uint8_t b;
  EXPECT_EQ(CodeOf([&] { f.Read(&b, 1); }), err::kBadFileNumber);
}

// A file the user may only read opens for reading only, so it can be read.
// Root may open anything for writing, so this runs as an unprivileged user.
TEST(SequentialFile, AReadOnlyFileCanBeRead) {
  testing::TempDir tmp;
  const std::string path = tmp.path() + "/IN.TXT";
  std::ofstream(path) << "read only";
  // The unprivileged user must be able to pass through the directory to reach the file.
  ASSERT_EQ(::chmod(tmp.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  // The block runs in a child process, so giving up root there leaves the test program's own
  // rights alone. Exit code 3 means the ids could not be changed, 4 that the contents were wrong.
  // The group is changed first, since that needs the rights the user change gives up.
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && (::setresgid(65534, 65534, 65534) != 0 ||
                                 ::setresuid(65534, 65534, 65534) != 0))
          std::_Exit(3);
        SequentialFile f;
        f.OpenForReading(path);
        std::_Exit(ReadWhole(f, 4) == "read only" ? 0 : 4);
      },
      ::testing::ExitedWithCode(0), "");
}

// Every call goes through the file system given: a failed write keeps its
// bytes, and the close that follows puts them out exactly once.
TEST(SequentialFile, CallsGoThroughTheFileSystemGiven) {
  testing::TempDir tmp;
  const std::string path = tmp.path() + "/OUT.TXT";
  testing::FaultyFileSystem fs;
  fs.Fail(FileCall::kOpen, err::kPathAccess, 1, 1, "IN.TXT");
  SequentialFile f(fs);
  // IN.TXT does not exist, so a real open would report kFileNotFound; kPathAccess shows that the
  // given file system was asked.
  EXPECT_EQ(CodeOf([&] { f.OpenForReading(tmp.path() + "/IN.TXT"); }), err::kPathAccess);
  f.Create(path);
  // Set to fail only after this Write, the fault is met by Close, where the held bytes are put
  // out.
  f.Write("first ");
  fs.Fail(FileCall::kWrite, err::kDiskFull, 1, 1, "OUT.TXT");
  EXPECT_EQ(CodeOf([&] { f.Close(); }), err::kDiskFull);
  // A failed Close leaves the file open with its bytes, so more can be added and the Close
  // repeated.
  EXPECT_TRUE(f.IsOpen());
  f.Write("second");
  f.Close();
  EXPECT_EQ(Slurp(path), "first second");
  fs.Fail(FileCall::kRead, err::kDeviceIo, 1, 1, "OUT.TXT");
  f.OpenForReading(path);
  uint8_t b;
  EXPECT_EQ(CodeOf([&] { f.Read(&b, 1); }), err::kDeviceIo);
}

}  // namespace
}  // namespace qs
