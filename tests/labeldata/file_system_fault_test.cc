// Faults of each kind of file call, injected through the test file system,
// reach the trap with their error code and the location of the failing
// call; the trap's retry repeats just that call, so the files end exactly
// as an undisturbed run leaves them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "labeldata/label_fixture.h"
#include "labeldata/locations.h"
#include "platform/io_error.h"

namespace qs::testing {
namespace {

using std::string;

class FileSystemFaultTest : public LabelFileTest {
 protected:
  // A new B:TEST.LKF with three labels sorted into its indexes.
  void Fresh() {
    labels.Close();
    indexes.CloseIndex();
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    st = LabelFileState();
    st.LabelFileName = "B:TEST.LKF";
    labels.Open("B:TEST.LKF");
    labels.Create(st);
    for (const char* name : {"BAKER", "ADAMS", "CLARK"}) Save(MakeLabel(name, "NY", "10001"));
    indexes.RebuildIndexes();
    trap.calls.clear();
  }
  // Every file of the drive with its bytes.
  std::map<string, string> Files() const {
    std::map<string, string> all;
    for (const auto& f : std::filesystem::directory_iterator(dir.path()))
      all[f.path().filename().string()] = FileBytes(f.path().filename().string());
    return all;
  }
};

TEST_F(FileSystemFaultTest, EachKindReachesTheTrapAndARetryEndsAsUndisturbed) {
  constexpr int kEraseLabel = 301, kEraseIndexFirst = 310, kEraseBulk = 320;
  struct Case {
    const char* name;
    FileCall kind;
    const char* path_end;
    int nth;
    int code;
    int location;
    std::function<void()> op;
  };
  const Case cases[] = {
      {"open of an index to search", FileCall::kOpen, ".XSX", 1, err::kTooManyFiles,
       loc::kSeekOpenIndex,
       [this] {
         browse.group = SearchGroup();
         browse.SeekMode = 0;
         indexes.SeekIndex();
       }},
      {"read of the free list", FileCall::kRead, ".LKF", 1, err::kDeviceIo, loc::kFreeListRead,
       [this] { labels.SaveLabel(st, MakeLabel("DAVIS")); }},
      // The first write of a save after a merge is the unsorted mark.
      {"write of a new label", FileCall::kWrite, ".LKF", 2, err::kDiskFull, loc::kWriteLabel,
       [this] { labels.SaveLabel(st, MakeLabel("DAVIS")); }},
      {"length of the label file", FileCall::kLength, ".LKF", 1, err::kDriveNotReady,
       loc::kLabelFileLength, [this] { labels.ReadHeader(st); }},
      {"delete of the third index file", FileCall::kDelete, ".XPX", 1, err::kWriteProtected,
       kEraseIndexFirst + 2,
       [this] {
         PutFileBytes("TEST.BMS", "bulk");
         labels.EraseFiles("B:TEST.LKF", trap, kEraseLabel, kEraseIndexFirst, kEraseBulk);
       }},
      {"chunk read of a merge", FileCall::kRead, ".XGX", 1, err::kMediaError,
       loc::kTransferReadChunk,
       [this] {
         Delete(11);
         Save(MakeLabel("EVANS", "TX"));
         indexes.RebuildIndexes();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    c.op();
    ASSERT_TRUE(trap.calls.empty());
    const auto undisturbed = Files();
    const LabelFileState undisturbed_state = st;

    Fresh();
    fs.Fail(c.kind, c.code, c.nth, 1, c.path_end);
    c.op();
    fs.ClearFaults();
    ASSERT_EQ(trap.calls.size(), 1u);
    EXPECT_EQ(trap.calls[0], std::make_pair(c.code, c.location));
    EXPECT_EQ(Files(), undisturbed);
    EXPECT_EQ(st.IndexEntryCounts, undisturbed_state.IndexEntryCounts);
    EXPECT_EQ(st.HighestRecord, undisturbed_state.HighestRecord);
  }
}

// A fault set for the n-th call fails that call and the `times` after it,
// and no other.
TEST_F(FileSystemFaultTest, FaultsCountCallsOfTheirKind) {
  Fresh();
  fs.Fail(FileCall::kRead, err::kDeviceIo, /*nth=*/2, /*times=*/2, ".LKF");
  labels.ReadRecord(10);  // 1st: passes
  labels.ReadRecord(11);  // 2nd: fails, retried (3rd) fails, retried (4th) passes
  labels.ReadRecord(12);
  EXPECT_EQ(trap.calls, (std::vector<std::pair<int, int>>{{err::kDeviceIo, loc::kReadLabel},
                                                          {err::kDeviceIo, loc::kReadLabel}}));
}

// Today's date comes from the file system the label file was given.
TEST_F(FileSystemFaultTest, TheClockIsTheFileSystems) {
  Fresh();
  fs.today = "07-04-1990";
  const int32_t n = labels.SaveLabel(st, MakeLabel("DATED"));
  fs.today.clear();
  EXPECT_EQ(labels.ReadRecord(n).Field(15), "07-04-1990");
  EXPECT_EQ(RecordBytes(1, 0, 9), "07-04-1990");
}

}  // namespace
}  // namespace qs::testing
