// The order of a label file's writes where a crash would show it: the
// unsorted mark is on the device before the first label record changes
// after a merge, and a partial record at the end is cut, not kept or
// padded out, whichever change comes first.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "label_fixture.h"
#include "labeldata/file_format.h"

namespace qs::testing {
namespace {

using std::string;

class LabelFileOrderTest : public LabelFileTest {
 protected:
  void SetUp() override {
    LabelFileTest::SetUp();
    Save(MakeLabel("ADAMS"));
    Save(MakeLabel("BAKER"));
    indexes.RebuildIndexes();
  }
  bool MarkOnDevice() const {
    return FileBytes("TEST.LKF").compare(kHeaderUnsortedOffset, kUnsortedMarkLength,
                                         kUnsortedMark) == 0;
  }
  // The label file's writes and flushes during `change`: "W" for a write
  // made while the mark is not yet on the file, "w" for one made once it
  // is, "S" for a flush.
  string Calls(const std::function<void()>& change) {
    string calls;
    fs.watch = [&](FileCall kind, const string& path) {
      if (path.find("TEST.LKF") == string::npos) return;
      if (kind == FileCall::kWrite) calls += MarkOnDevice() ? "w" : "W";
      if (kind == FileCall::kSync) calls += "S";
    };
    change();
    fs.watch = nullptr;
    return calls;
  }
};

TEST_F(LabelFileOrderTest, TheUnsortedMarkIsFlushedBeforeTheFirstLabelWrite) {
  ASSERT_FALSE(MarkOnDevice());
  struct Case {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"a save", [&] { Save(MakeLabel("CLARK")); }},
      {"a deletion", [&] { Delete(10); }},
      {"a save into a freed record", [&] { Save(MakeLabel("DAVIS")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const string calls = Calls(c.change);
    // One write of the header (the mark), its flush, then every other
    // write with the mark already on the file.
    ASSERT_GE(calls.size(), 3u) << calls;
    EXPECT_EQ(calls.substr(0, 2), "WS") << calls;
    EXPECT_EQ(calls.find('W', 1), string::npos) << calls;
    EXPECT_TRUE(MarkOnDevice());
    // A second change before the next merge writes no mark again.
    EXPECT_EQ(Calls(c.change).find('S'), string::npos);
    indexes.RebuildIndexes();
    EXPECT_FALSE(MarkOnDevice()) << "the merge takes the mark off";
  }
}

TEST_F(LabelFileOrderTest, APartialLastRecordIsCutWhenTheFirstChangeIsADeletion) {
  labels.Close();
  const string whole = FileBytes("TEST.LKF");
  ASSERT_EQ(whole.size(), 11u * kLabelRecordLength);
  PutFileBytes("TEST.LKF", whole + string(100, 'p'));
  labels.Open("B:TEST.LKF");
  labels.ReadHeader(st);
  ASSERT_EQ(st.HighestRecord, 11);
  const LabelRecord gone = labels.DeleteLabel(st, 11);
  const string after = FileBytes("TEST.LKF");
  EXPECT_EQ(after.size(), 11u * kLabelRecordLength) << "cut, neither kept nor padded";
  EXPECT_EQ(after.find('p', 10u * kLabelRecordLength + 160), string::npos);
  EXPECT_TRUE(labels.ReadRecord(11).IsDeleted());
  EXPECT_EQ(labels.ReadRecord(10).Field(1).substr(0, 5), "ADAMS");
  EXPECT_EQ(gone.Field(1).substr(0, 5), "BAKER");
  // The next label goes to the freed record, and the file stays whole.
  EXPECT_EQ(labels.SaveLabel(st, MakeLabel("CLARK")), 11);
  EXPECT_EQ(FileBytes("TEST.LKF").size(), 11u * kLabelRecordLength);
}

}  // namespace
}  // namespace qs::testing
