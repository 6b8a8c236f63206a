#include "platform/sequential_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/io_error.h"
#include "support/temp_dir.h"

namespace qs {
namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string ReadWhole(SequentialFile& f, size_t step) {
  std::string out;
  std::vector<uint8_t> buf(step);
  while (size_t n = f.Read(buf.data(), buf.size())) out.append(buf.begin(), buf.begin() + n);
  return out;
}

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
  for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(i * 7 % 256);
  {
    SequentialFile f;
    f.Create(path);
    f.Write(bytes.substr(0, 5));
    f.Write(bytes.substr(5));  // larger than the buffer
    f.Close();
  }
  EXPECT_EQ(Slurp(path), bytes);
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
  EXPECT_FALSE(std::filesystem::exists(tmp.path() + "/MISSING.TXT"));
  EXPECT_EQ(CodeOf([&] { f.OpenForReading(tmp.path()); }), err::kBadFileName);
  EXPECT_EQ(CodeOf([&] { f.Create(tmp.path()); }), err::kBadFileName);
  EXPECT_EQ(CodeOf([&] { f.Create(tmp.path() + "/NO/SUCH/DIR.TXT"); }), err::kFileNotFound);
  const std::string fifo = tmp.path() + "/PIPE";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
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
  f.Create(path);
  uint8_t b;
  EXPECT_EQ(CodeOf([&] { f.Read(&b, 1); }), err::kBadFileNumber);
}

}  // namespace
}  // namespace qs
