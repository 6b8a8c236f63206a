// Damaged label files: bad header values are bounded, and a free list that
// does not name deleted labels never leads a save over a live label.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "labeldata/free_list.h"
#include "labeldata/label_fixture.h"
#include "labeldata/coding.h"

namespace qs::testing {
namespace {

using std::string;

class DamagedFileTest : public LabelFileTest {
 protected:
  void PutHeaderSingle(int offset, double value) {
    LabelRecord h = labels.ReadRecord(1);
    const auto b = EncodeSingle(value);
    std::memcpy(h.bytes.data() + offset, b.data(), 4);
    labels.WriteRecord(1, h);
  }
  LabelFileState Reread() {
    LabelFileState s;
    labels.ReadHeader(s);
    return s;
  }
  void SetFreeList(const std::vector<int32_t>& slots, int count) {
    LabelRecord r9 = labels.ReadRecord(9);
    for (size_t k = 0; k < slots.size(); ++k) SetFreeSlot(r9, static_cast<int>(k) + 1, slots[k]);
    SetFreeSlotCount(r9, count);
    labels.WriteRecord(9, r9);
  }
};

TEST_F(DamagedFileTest, HeaderValuesAreBounded) {
  for (int i = 0; i < 3; ++i) labels.SaveLabel(st, MakeLabel("L" + std::to_string(i)));
  // The file now ends with record 12.
  struct Case {
    const char* name;
    int offset;
    double value;
    int32_t count, highest;
  };
  const Case cases[] = {
      {"negative record count", 10, -5, 0, 12},
      {"huge record count", 10, 1e30, 3, 12},
      {"highest below 9", 30, 2, 0, 9},
      {"negative highest", 30, -100, 0, 9},
      {"highest beyond the file", 30, 5000, 3, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    labels.WriteHeader(st);
    PutHeaderSingle(c.offset, c.value);
    const LabelFileState s = Reread();
    EXPECT_EQ(s.RecordCount, c.count);
    EXPECT_EQ(s.HighestRecord, c.highest);
  }
  labels.WriteHeader(st);
  PutHeaderSingle(34, -7);
  PutHeaderSingle(54, 1e12);
  const LabelFileState s = Reread();
  EXPECT_EQ(s.IndexEntryCounts[0], 0);
}

// Slots that do not name a deleted label record between 10 and the highest
// record are passed over; the save goes to a real free record or the end.
TEST_F(DamagedFileTest, FreeSlotsThatAreNotDeletedLabelsAreNeverReused) {
  for (int i = 0; i < 4; ++i) labels.SaveLabel(st, MakeLabel("LIVE" + std::to_string(i)));
  labels.DeleteLabel(st, 11);  // the one real free record
  struct Case {
    const char* name;
    std::vector<int32_t> slots;
    int count;
    int32_t expected;
  };
  const Case cases[] = {
      {"live label", {11, 12}, 2, 11},
      {"header records", {11, 1, 9}, 3, 11},
      {"beyond the highest record", {11, 500}, 2, 11},
      {"negative", {11, -3}, 2, 11},
      {"only bad slots", {12, 2}, 2, 14},
      {"count above 100", {11}, 30000, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LabelFileState s = st;
    SetFreeList(c.slots, c.count);
    const LabelRecord live12 = labels.ReadRecord(12);
    bool from_free = false;
    const int32_t n = labels.AllocateRecord(s, &from_free);
    EXPECT_EQ(n, c.expected);
    EXPECT_EQ(from_free, c.expected != s.HighestRecord + 1);
    EXPECT_EQ(labels.ReadRecord(12), live12);
    EXPECT_LE(FreeSlotCount(labels.ReadRecord(9)), 100);
  }
}

TEST_F(DamagedFileTest, DeletingTwiceCountsOnce) {
  const int32_t a = labels.SaveLabel(st, MakeLabel("A"));
  labels.SaveLabel(st, MakeLabel("B"));
  const LabelRecord settings4 = labels.ReadRecord(4);
  labels.DeleteLabel(st, a);
  labels.DeleteLabel(st, a);
  labels.DeleteLabel(st, 4);     // a print-settings record
  labels.DeleteLabel(st, 9999);  // beyond the file
  EXPECT_EQ(st.RecordCount, 1);
  EXPECT_EQ(FreeSlotCount(labels.ReadRecord(9)), 1);
  EXPECT_EQ(labels.ReadRecord(4), settings4);
}

}  // namespace
}  // namespace qs::testing
