// A bulk load writes labels a block at a time and the header and free list
// after each block: far fewer calls, the same bytes on the file once it is
// flushed, reads that see what is not yet written, and a failed block write
// retried as a whole.
#include <gtest/gtest.h>

#include <string>

#include "labeldata/label_fixture.h"
#include "labeldata/locations.h"
#include "platform/io_error.h"

namespace qs::testing {
namespace {

class BulkLoadTest : public LabelFileTest {
 protected:
  // Saves `n` labels one after another as an import does; returns the
  // label file's bytes after a flush.
  std::string SaveAll(int n) {
    for (int i = 0; i < n; ++i)
      labels.SaveLabel(st, MakeLabel("LABEL " + std::to_string(i), "OH", std::to_string(i)));
    labels.Flush();
    return FileBytes("TEST.LKF");
  }
};

TEST_F(BulkLoadTest, LeavesTheBytesLabelByLabelSavesLeaveInFewerCalls) {
  const std::string start = FileBytes("TEST.LKF");
  const int writes_before = fs.calls(FileCall::kWrite);
  const std::string one_by_one = SaveAll(600);
  const int one_by_one_writes = fs.calls(FileCall::kWrite) - writes_before;

  PutFileBytes("TEST.LKF", start);
  labels.Close();
  labels.Open("B:TEST.LKF");
  labels.ReadHeader(st);
  labels.BeginBulkLoad();
  const int bulk_before = fs.calls(FileCall::kWrite) + fs.calls(FileCall::kRead);
  const std::string bulk = SaveAll(600);
  const int bulk_calls = fs.calls(FileCall::kWrite) + fs.calls(FileCall::kRead) - bulk_before;

  EXPECT_TRUE(bulk == one_by_one) << "the files differ";
  EXPECT_GE(one_by_one_writes, 1200);
  EXPECT_LE(bulk_calls, 20);
}

TEST_F(BulkLoadTest, ReadsSeeLabelsAndHeaderNotYetWritten) {
  labels.BeginBulkLoad();
  const int32_t n = labels.SaveLabel(st, MakeLabel("PENDING", "NY", "10001"));
  EXPECT_EQ(labels.ReadRecord(n).Field(1).substr(0, 7), "PENDING");
  // Nothing of the label is on the file until the block is written, which
  // a look at the file's length does first.
  EXPECT_LT(FileBytes("TEST.LKF").size(), static_cast<size_t>(n) * kLabelRecordLength);
  LabelFileState read_back;
  labels.ReadHeader(read_back);
  EXPECT_EQ(read_back.HighestRecord, n);
  EXPECT_EQ(read_back.RecordCount, 1);
  EXPECT_EQ(FileBytes("TEST.LKF").size(), static_cast<size_t>(n) * kLabelRecordLength);
  labels.EndBulkLoad();
  LabelRecord header;
  labels.ReadInto(loc::kReadHeader, 1, &header);
  EXPECT_EQ(FileBytes("TEST.LKF").substr(0, kLabelRecordLength),
            std::string(reinterpret_cast<const char*>(header.bytes.data()), kLabelRecordLength));
}

TEST_F(BulkLoadTest, FailedBlockWriteIsRetriedWhole) {
  const std::string start = FileBytes("TEST.LKF");
  const std::string clean = SaveAll(300);
  PutFileBytes("TEST.LKF", start);
  labels.Close();
  labels.Open("B:TEST.LKF");
  labels.ReadHeader(st);
  labels.BeginBulkLoad();
  trap.calls.clear();
  // The unsorted mark's write is the first; the first block's is the second.
  fs.Fail(FileCall::kWrite, err::kDiskFull, 2, 1, "TEST.LKF");
  EXPECT_TRUE(SaveAll(300) == clean);
  ASSERT_EQ(trap.calls.size(), 1u);
  EXPECT_EQ(trap.calls[0], std::make_pair(static_cast<int>(err::kDiskFull),
                                          static_cast<int>(loc::kWriteLabel)));
}

}  // namespace
}  // namespace qs::testing
