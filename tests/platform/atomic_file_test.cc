// Files written whole: a failure at any step of an atomic write leaves the
// name as it was and nothing beside it; a writer that died leaves a
// temporary that the next write to that name removes, while one still
// writing keeps its own.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "platform/file_system.h"
#include "platform/io_error.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

namespace qs {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> Names(const std::string& dir) {
  std::set<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    out.insert(e.path().filename().string());
  return out;
}

TEST(WriteFileAtomically, AFailureAtAnyStepLeavesTheOldFileAndNothingBesideIt) {
  struct Case {
    const char* step;
    FileCall kind;
  } cases[] = {
      {"making the temporary", FileCall::kOpen},
      {"writing it", FileCall::kWrite},
      {"flushing it", FileCall::kSync},
      {"renaming it", FileCall::kRename},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    testing::TempDir tmp;
    const std::string target = tmp.path() + "/out.csv";
    std::ofstream(target) << "old";
    testing::FaultyFileSystem fs;
    fs.Fail(c.kind, err::kDiskFull);
    try {
      fs.WriteFileAtomically(target, "new and longer");
      ADD_FAILURE() << "no failure";
    } catch (const IoError& e) {
      EXPECT_EQ(e.code, err::kDiskFull);
    }
    EXPECT_EQ(ReadAll(target), "old");
    EXPECT_EQ(Names(tmp.path()), std::set<std::string>{"out.csv"});
    fs.ClearFaults();
    EXPECT_EQ(fs.WriteFileAtomically(target, "new and longer"), target);
    EXPECT_EQ(ReadAll(target), "new and longer");
    EXPECT_EQ(Names(tmp.path()), std::set<std::string>{"out.csv"});
  }
}

TEST(WriteFileAtomically, TheSeriesNeverReplacesAFile) {
  testing::TempDir tmp;
  const std::string target = tmp.path() + "/run.pdf";
  std::ofstream(target) << "first";
  FileSystem& fs = RealFileSystem();
  EXPECT_EQ(fs.WriteFileAtomically(target, "second", Placing::kFirstFreeInSeries),
            tmp.path() + "/run-2.pdf");
  EXPECT_EQ(ReadAll(target), "first");
  EXPECT_EQ(ReadAll(tmp.path() + "/run-2.pdf"), "second");
}

// A file too long to be made again keeps its temporary when the commit
// fails, and the commit tried again goes on from the step that failed.
TEST(AtomicFile, AKeptFileIsCommittedByTheRetryOfAFailedCommit) {
  for (const FileCall kind : {FileCall::kSync, FileCall::kRename}) {
    SCOPED_TRACE(kind == FileCall::kSync ? "flush" : "rename");
    testing::TempDir tmp;
    const std::string target = tmp.path() + "/run.pdf";
    testing::FaultyFileSystem fs;
    AtomicFile file(fs, target);
    file.KeepOnFailedCommit();
    file.Write("page 1 ");
    file.Write("page 2");
    fs.Fail(kind, err::kDiskFull);
    EXPECT_THROW(file.Commit(Placing::kFirstFreeInSeries), IoError);
    EXPECT_EQ(Names(tmp.path()).count("run.pdf"), 0u);
    EXPECT_EQ(Names(tmp.path()).size(), 1u) << "the temporary is kept";
    fs.ClearFaults();
    EXPECT_EQ(file.Commit(Placing::kFirstFreeInSeries), target);
    EXPECT_EQ(ReadAll(target), "page 1 page 2");
    EXPECT_EQ(Names(tmp.path()), std::set<std::string>{"run.pdf"});
  }
}

TEST(AtomicFile, OnlyTheTemporariesOfWritersThatEndedAreRemoved) {
  testing::TempDir tmp;
  const std::string target = tmp.path() + "/labels.pdf";
  FileSystem& fs = RealFileSystem();
  // One left by a writer that died (no one holds its lock), an unrelated
  // hidden file, and one being written now.
  std::ofstream(TemporaryPrefix(target) + "dead01") << "half";
  std::ofstream(tmp.path() + "/.other.pdf.partial-x") << "not ours";
  AtomicFile writing(fs, target);
  const std::set<std::string> with_writer = Names(tmp.path());
  EXPECT_EQ(with_writer.size(), 2u);
  EXPECT_FALSE(with_writer.count(".labels.pdf.partial-dead01"));
  fs.WriteFileAtomically(target, "done");
  std::set<std::string> after = with_writer;
  after.insert("labels.pdf");
  EXPECT_EQ(Names(tmp.path()), after);  // the writer's own is kept
  writing.Write("later");
  EXPECT_EQ(writing.Commit(Placing::kFirstFreeInSeries), tmp.path() + "/labels-2.pdf");
  EXPECT_EQ(Names(tmp.path()),
            (std::set<std::string>{".other.pdf.partial-x", "labels.pdf", "labels-2.pdf"}));
}

}  // namespace
}  // namespace qs
