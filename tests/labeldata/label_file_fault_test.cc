// A read that fails inside a read-change-write of the label file, and that
// the user chooses to go on after, leaves the record it would have changed
// exactly as it was: nothing is written from a record that was never read.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "labeldata/label_fixture.h"
#include "labeldata/label_save.h"
#include "labeldata/locations.h"
#include "platform/io_error.h"

namespace qs::testing {
namespace {

using std::string;

class LabelFileFaultTest : public LabelFileTest {
 protected:
  // The next read of the label file fails once with a device error.
  void FailNextRead() { fs.Fail(FileCall::kRead, err::kDeviceIo, 1, 1, ".LKF"); }
};

TEST_F(LabelFileFaultTest, GivenUpReadWritesNothing) {
  struct Case {
    const char* name;
    int location;  // where the read fails
    int record;    // the record that must stay as it was
    std::function<void()> op;
  };
  const Case cases[] = {
      {"header of a save", loc::kWriteHeaderRead, 1,
       [this] { labels.WriteHeader(st); }},
      {"entry counts of a merge", loc::kEntryCountsRead, 1,
       [this] { labels.WriteEntryCounts({1, 2, 3, 4, 5, 6}); }},
      {"free list of a save", loc::kFreeListRead, 9,
       [this] {
         bool from_free = true;
         const int32_t highest = st.HighestRecord;
         EXPECT_EQ(labels.AllocateRecord(st, &from_free), highest + 1);
         EXPECT_FALSE(from_free);
       }},
      {"label of a delete", loc::kDeleteRead, 11,
       [this] {
         const int32_t count = st.RecordCount;
         labels.DeleteLabel(st, 11);
         EXPECT_EQ(st.RecordCount, count);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Labels in 10-12, 12 deleted: the free list holds one slot, and the
    // header carries entry counts and print settings worth keeping.
    labels.Create(st);
    for (int i = 0; i < 3; ++i) labels.SaveLabel(st, MakeLabel("LABEL" + std::to_string(i)));
    labels.DeleteLabel(st, 12);
    labels.WriteEntryCounts({7, 7, 7, 7, 7, 7});
    const string before = RecordBytes(c.record);
    trap.calls.clear();
    trap.answers = {TrapAnswer::kGoOn};

    FailNextRead();
    c.op();
    fs.ClearFaults();

    ASSERT_EQ(trap.calls.size(), 1u);
    EXPECT_EQ(trap.calls[0].second, c.location);
    EXPECT_EQ(RecordBytes(c.record), before);
  }
}

// A length that could not be had is never reported as 0, the length of a
// file that does not exist yet (which would be created over).
TEST_F(LabelFileFaultTest, GivenUpLengthIsNotAnEmptyFile) {
  labels.Close();
  trap.answers = {TrapAnswer::kGoOn};
  EXPECT_LT(labels.Length(), 0);
  ASSERT_EQ(trap.calls.size(), 1u);
  EXPECT_EQ(trap.calls[0].second, loc::kLabelFileLength);
}

}  // namespace
// A label whose record write failed (the user went on from the error box)
// gets no index entries: one would name a record that holds no label.
TEST_F(LabelFileFaultTest, AFailedLabelWriteQueuesNoEntry) {
  labels.MarkUnsorted();  // so the next write is the label's own
  const RecordSlot slot = AllocateSlot(labels, st);
  trap.answers = {TrapAnswer::kGoOn};
  fs.Fail(FileCall::kWrite, err::kDiskFull, 1, 1, "TEST.LKF");
  StoreAndQueue(labels, st, pending, slot, MakeLabel("ADAMS"));
  fs.ClearFaults();
  EXPECT_EQ(pending.PendingAdds, 0);
  StoreAndQueue(labels, st, pending, AllocateSlot(labels, st), MakeLabel("BAKER"));
  EXPECT_EQ(pending.PendingAdds, 1);
}

}  // namespace qs::testing
