// One program per label file, files cut short by a full disk, and files
// that cannot be written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>

#include "label_fixture.h"
#include "labeldata/coding.h"
#include "platform/io_error.h"

namespace qs::testing {
namespace {

using std::string;

class LabelFileGuardTest : public LabelFileTest {
 protected:
  void SetUp() override {
    LabelFileTest::SetUp();
    // Drive C is the same directory as drive B.
    ::setenv("QUILLSTONE_DRIVE_C", dir.path().c_str(), 1);
    Save(MakeLabel("ADAMS"));
    indexes.RebuildIndexes();
  }
  void TearDown() override {
    ::unsetenv("QUILLSTONE_DRIVE_C");
    LabelFileTest::TearDown();
  }
  // The code another program's open of `name` fails with (0: it opened).
  int OpenCode(LabelFile& other, const string& name) {
    try {
      other.Open(name);
      return 0;
    } catch (const IoError& e) {
      return e.code;
    }
  }
};

TEST_F(LabelFileGuardTest, ASecondProgramIsRefusedByAnyNameUntilTheFirstCloses) {
  std::filesystem::create_hard_link(HostPath("TEST.LKF"), HostPath("LINK.LKF"));
  const string before = FileBytes("TEST.LKF");
  for (const char* name : {"B:TEST.LKF", "C:TEST.LKF", "B:test.lkf", "C:LINK.LKF"}) {
    SCOPED_TRACE(name);
    LabelFile other(trap, fs);
    EXPECT_EQ(OpenCode(other, name), err::kFileInUse);
    EXPECT_FALSE(other.IsOpen());
  }
  EXPECT_EQ(FileBytes("TEST.LKF"), before);
  labels.Close();
  LabelFile other(trap, fs);
  EXPECT_EQ(OpenCode(other, "C:TEST.LKF"), 0);
  LabelFileState other_st;
  other.ReadHeader(other_st);
  EXPECT_EQ(other_st.RecordCount, 1);
}

// The hand-over keeps the locked handle: while it is held, and after the
// program started takes it, no third program gets the file, and the one
// that took it opens it without a new open of the label file.
TEST_F(LabelFileGuardTest, TheHandOverKeepsTheFileLockedThroughout) {
  const int handle = labels.HoldForHandOver();
  ASSERT_GE(handle, 0);
  EXPECT_FALSE(labels.IsOpen());
  LabelFile third(trap, fs);
  EXPECT_EQ(OpenCode(third, "B:TEST.LKF"), err::kFileInUse);

  // The partner program: a LabelFile that takes the handle over.
  LabelFile partner(trap, fs);
  partner.TakeHandedHandle(handle);
  EXPECT_EQ(OpenCode(third, "C:TEST.LKF"), err::kFileInUse);
  const int opens = fs.calls(FileCall::kOpen);
  EXPECT_EQ(OpenCode(partner, "C:TEST.LKF"), 0);
  EXPECT_EQ(fs.calls(FileCall::kOpen) - opens, 6);  // the six index files only
  EXPECT_EQ(partner.ReadRecord(10).Field(1).substr(0, 5), "ADAMS");
  partner.Close();
  EXPECT_EQ(OpenCode(third, "B:TEST.LKF"), 0);
}

TEST_F(LabelFileGuardTest, APartialTailPastTheLastLabelOpensAndIsCutAtTheFirstSave) {
  labels.Close();
  const string whole = FileBytes("TEST.LKF");
  PutFileBytes("TEST.LKF", whole + string(100, 'p'));
  labels.OpenAlone("B:TEST.LKF");
  EXPECT_TRUE(labels.AcceptableLength());
  labels.Open("B:TEST.LKF");
  labels.ReadHeader(st);
  EXPECT_TRUE(labels.header_out_of_step());
  EXPECT_EQ(st.HighestRecord, 10);
  const int32_t n = labels.SaveLabel(st, MakeLabel("BAKER"));
  EXPECT_EQ(n, 11);
  EXPECT_EQ(FileBytes("TEST.LKF").size(), 11u * kLabelRecordLength);

  // A tail that the header's highest record reaches into is no such tail.
  labels.Close();
  string cut = FileBytes("TEST.LKF");
  const auto twelve = EncodeSingleInt(12);
  cut.replace(kHeaderHighestOffset, 4, reinterpret_cast<const char*>(twelve.data()), 4);
  PutFileBytes("TEST.LKF", cut + string(100, 'p'));
  labels.OpenAlone("B:TEST.LKF");
  EXPECT_FALSE(labels.AcceptableLength());
}

// The input label_file_fuzz found: a file that ends in a partial record
// and already carries the unsorted mark. The tail is cut before the first
// label goes over it, so no later change can cut a saved label away.
TEST_F(LabelFileGuardTest, APartialTailUnderTheMarkIsCutBeforeAnyLabelPastIt) {
  labels.Close();
  string bytes = FileBytes("TEST.LKF");  // header records, ADAMS at record 10
  bytes.replace(kHeaderUnsortedOffset, kUnsortedMarkLength, kUnsortedMark, kUnsortedMarkLength);
  PutFileBytes("TEST.LKF", bytes + string(100, 'p'));
  labels.Open("B:TEST.LKF");
  labels.ReadHeader(st);
  ASSERT_TRUE(labels.unsorted_on_open());
  // Saved into without healing first, as the fuzz target does.
  EXPECT_EQ(Save(MakeLabel("BAKER")), 11);
  indexes.RebuildIndexes();  // takes the mark off
  EXPECT_EQ(Save(MakeLabel("CLARK")), 12);
  indexes.RebuildIndexes();
  EXPECT_EQ(FileBytes("TEST.LKF").size(), 12u * kLabelRecordLength);
  for (const auto& [n, name] : {std::pair{10, "ADAMS"}, {11, "BAKER"}, {12, "CLARK"}})
    EXPECT_EQ(labels.ReadRecord(n).Field(1).substr(0, 5), name) << "record " << n;
  EXPECT_EQ(Entries(0).size(), 3u);
}

// The device fills up in the middle of a new label: the file keeps the
// length it had, and the error goes to the trap.
TEST_F(LabelFileGuardTest, AWriteCutShortByAFullDeviceLeavesNoPartOfTheRecord) {
  const int64_t length = static_cast<int64_t>(FileBytes("TEST.LKF").size());
  ::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  small.rlim_cur = static_cast<rlim_t>(length + 100);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  trap.answers = {TrapAnswer::kGoOn, TrapAnswer::kGoOn};
  labels.SaveLabel(st, MakeLabel("BAKER"));
  ::setrlimit(RLIMIT_FSIZE, &old);
  ASSERT_FALSE(trap.calls.empty());
  EXPECT_EQ(trap.calls[0].first, err::kDiskFull);
  EXPECT_EQ(static_cast<int64_t>(FileBytes("TEST.LKF").size()), length);
}

TEST_F(LabelFileGuardTest, AFileThatCannotBeWrittenIsReadAndNeverWritten) {
  labels.Close();
  const string before = FileBytes("TEST.LKF");
  fs.read_only_end = ".LKF";
  labels.Open("B:TEST.LKF");
  ASSERT_TRUE(labels.IsOpen());
  EXPECT_TRUE(labels.read_only());
  labels.ReadHeader(st);
  EXPECT_EQ(labels.ReadRecord(10).Field(1).substr(0, 5), "ADAMS");
  trap.answers = {TrapAnswer::kGoOn, TrapAnswer::kGoOn, TrapAnswer::kGoOn};
  labels.DeleteLabel(st, 10);
  EXPECT_EQ(trap.calls.at(0).first, err::kWriteProtected);
  labels.Close();
  EXPECT_EQ(FileBytes("TEST.LKF"), before);
}

}  // namespace
}  // namespace qs::testing
