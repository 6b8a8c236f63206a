/*
 * Checks how a label file lays out its bytes and hands out its record numbers. The fixture creates
 * a new file of nine records before each of its tests, so labels start at record 10. A test then
 * saves, deletes or reopens through `labels` and compares three views of the result: the in-memory
 * state `st`, the records read back, and the raw bytes. Record 1 carries the header and record 9
 * the list of freed records, so a save or a deletion is judged by those two as well as by the
 * label itself.
 */
#include "labeldata/label_file.h"

#include <gtest/gtest.h>

#include <string>

#include "labeldata/free_list.h"
#include "labeldata/label_fixture.h"
#include "labeldata/coding.h"

namespace qs::testing {
namespace {

using std::string;
string Sp(int n) { return string(n, ' '); }
// Literals with zero bytes elsewhere in these tests pass their length for the same reason this
// takes a count: a plain C string would end at its first zero.
string Zeros(int n) { return string(n, '\0'); }

TEST_F(LabelFileTest, NewFileRecordsByteForByte) {
  EXPECT_EQ(FileBytes("TEST.LKF").size(), 9u * 253);
  // Header: date, count 0, blanks, highest 9, six counts 0, blanks.
  EXPECT_EQ(RecordBytes(1, 0, 59), "01-25-1987" + Zeros(4) + Sp(16) + string("\x00\x00\x10\x84", 4) +
                                       Zeros(24) + Sp(2));
  // Print settings of record 1: ad line, item lines 1-4, keyword choice 1,
  // form 1, single spacing, everything else off.
  EXPECT_EQ(RecordBytes(1, 60, 134),
            "one-line advertising message" + Sp(2) +
                string("\x01\x00\x02\x00\x03\x00\x04\x00", 8) + Zeros(12) + string("\x01\x00", 2) +
                Sp(8) + string("\x01\x00\x01\x00", 4) + Zeros(8) + Sp(3));
  // The ranges name both end bytes, so 0 to 134 is 135 bytes: 120 + 4 + 8 + 2 + 1.
  EXPECT_EQ(RecordBytes(2, 0, 134), Sp(120) + string("\x01\x00\x01\x00", 4) + Sp(8) +
                                        string("\x01\x00", 2) + Sp(1));
  EXPECT_EQ(RecordBytes(2, 150, 194), Zeros(10) + Sp(35));
  for (int n = 3; n <= 8; ++n) EXPECT_EQ(RecordBytes(n, 0, 119), Sp(120)) << n;
  // The two zero bytes are the count of the free list, which starts out empty.
  EXPECT_EQ(RecordBytes(9, 243, 252), Zeros(2) + Sp(8));
  for (const char* ext : kIndexExtensions) {
    EXPECT_TRUE(std::filesystem::exists(HostPath(string("TEST") + ext))) << ext;
    EXPECT_EQ(HostFileLength(HostPath(string("TEST") + ext)), 0) << ext;
  }

  EXPECT_EQ(st.RecordCount, 0);
  EXPECT_EQ(st.HighestRecord, 9);
  EXPECT_EQ(st.LastEditDate, "01-25-1987");
  EXPECT_EQ(st.IndexFileNames[5], "B:TEST.XKX");
}

TEST_F(LabelFileTest, OpenReadsTheHeaderAndCreatesMissingIndexFiles) {
  Save(MakeLabel("ONE"));
  Save(MakeLabel("TWO"));
  st.IndexEntryCounts = {2, 0, 0, 0, 0, 0};
  labels.WriteEntryCounts(st.IndexEntryCounts);
  labels.Close();
  for (const char* ext : kIndexExtensions) std::remove(HostPath(string("TEST") + ext).c_str());

  // A later day than the one in the header, so that the date read below can only have come from
  // the file.
  fs.today = "02-01-1987";
  // A state of its own, because `st` already holds the expected values and would hide a header
  // that was not read.
  LabelFileState fresh;
  labels.Open("B:TEST.LKF");
  labels.ReadHeader(fresh);
  EXPECT_EQ(fresh.LastEditDate, "01-25-1987");
  EXPECT_EQ(fresh.RecordCount, 2);
  EXPECT_EQ(fresh.HighestRecord, 11);
  EXPECT_EQ(fresh.IndexEntryCounts, st.IndexEntryCounts);
  for (const char* ext : kIndexExtensions)
    EXPECT_TRUE(std::filesystem::exists(HostPath(string("TEST") + ext))) << ext;
}

TEST_F(LabelFileTest, FirstLabelGoesToRecordTen) {
  const LabelRecord label = MakeLabel("SMITH JOHN", "NY", "10001");
  fs.today = "03-04-1988";
  EXPECT_EQ(labels.SaveLabel(st, label), 10);
  // MakeLabel dates the label 01-25-1987; the save puts today's date in field 15, so the expected
  // record differs from the one passed in.
  LabelRecord want = label;
  want.SetField(15, "03-04-1988");
  EXPECT_EQ(labels.ReadRecord(10), want);
  EXPECT_EQ(st.RecordCount, 1);
  EXPECT_EQ(st.HighestRecord, 10);
  EXPECT_EQ(RecordBytes(1, 0, 33), "03-04-1988" + string("\x00\x00\x00\x81", 4) + Sp(16) +
                                       string("\x00\x00\x20\x84", 4));
}

// Save, delete and change sequences with the record numbers they use.
TEST_F(LabelFileTest, FreeListSequences) {
  // Takes records 10 to 14, so L2 is in record 12.
  for (int i = 0; i < 5; ++i) labels.SaveLabel(st, MakeLabel("L" + std::to_string(i)));
  ASSERT_EQ(st.HighestRecord, 14);

  labels.DeleteLabel(st, 12);
  EXPECT_EQ(labels.ReadRecord(12).Field(15), kDeletedMark);
  EXPECT_EQ(labels.ReadRecord(12).Field(1).substr(0, 2), "L2") << "fields 1-14 stay";
  EXPECT_EQ(st.RecordCount, 4);
  EXPECT_EQ(labels.SaveLabel(st, MakeLabel("NEW")), 12);
  EXPECT_EQ(st.HighestRecord, 14);
  EXPECT_EQ(st.RecordCount, 5);

  // Three deletions are reused in reverse order.
  for (int n : {11, 14, 13}) labels.DeleteLabel(st, n);
  const LabelRecord rec9 = labels.ReadRecord(9);
  EXPECT_EQ(FreeSlotCount(rec9), 3);
  // Two bytes for a slot, low byte first, in the order of deletion: 11, 14, 13. Saves take from
  // the end of the list, giving 13, 14, 11, and once it is empty the file grows to record 15.
  EXPECT_EQ(RecordBytes(9, 0, 29), string("\x0B\x00\x0E\x00\x0D\x00", 6) + Sp(24));
  EXPECT_EQ(labels.SaveLabel(st, MakeLabel("A")), 13);
  EXPECT_EQ(labels.SaveLabel(st, MakeLabel("B")), 14);
  EXPECT_EQ(labels.SaveLabel(st, MakeLabel("C")), 11);
  EXPECT_EQ(labels.SaveLabel(st, MakeLabel("D")), 15);
  EXPECT_EQ(st.HighestRecord, 15);

  // A change is a delete and a save: same record, same counts.
  const int32_t count = st.RecordCount, highest = st.HighestRecord;
  labels.DeleteLabel(st, 13);
  EXPECT_EQ(labels.SaveLabel(st, MakeLabel("A CHANGED")), 13);
  EXPECT_EQ(st.RecordCount, count);
  EXPECT_EQ(st.HighestRecord, highest);
  EXPECT_EQ(labels.ReadRecord(13).Field(1).substr(0, 9), "A CHANGED");
}

// Slots do not follow byte order throughout: 1 to 60 fill bytes 0 to 119, slot 61 starts at 165,
// and slot 76 goes back to 150. `field_end` is one past the last byte of the field that holds the
// slot.
TEST_F(LabelFileTest, SlotPlacesAcrossTheRecord) {
  struct Case {
    int slot, offset, field_end;
  };
  const Case cases[] = {{1, 0, 30},     {15, 28, 30},   {16, 30, 60},   {46, 90, 120},
                        {61, 165, 195}, {75, 193, 195}, {76, 150, 165}, {80, 158, 165},
                        {81, 203, 213}, {96, 233, 243}, {100, 241, 243}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    LabelRecord r;
    // A filler that is neither blank nor part of the number shows which bytes SetFreeSlot touched.
    r.bytes.fill('#');
    SetFreeSlot(r, c.slot, 0x1234);
    EXPECT_EQ(FreeSlotOffset(c.slot), c.offset);
    EXPECT_EQ(r.bytes[c.offset], 0x34);
    EXPECT_EQ(r.bytes[c.offset + 1], 0x12);
    // Setting a slot blanks the rest of its field. Slot 1 blanks bytes 2 to 29; slot 15 ends its
    // field at byte 30, so nothing is left to blank.
    for (int i = c.offset + 2; i < c.field_end; ++i) EXPECT_EQ(r.bytes[i], ' ') << i;
    // The byte before belongs to something already stored and must survive. Slot 1 has none before
    // it.
    if (c.offset > 0) {
      EXPECT_EQ(r.bytes[c.offset - 1], '#');
    }
  }
}

TEST_F(LabelFileTest, FullFreeListAndHighRecordsAreNotReused) {
  // Fills records 10 to 111. Deleting 10 to 110 then offers 101 numbers to a list that holds 100.
  for (int i = 0; i < 102; ++i) labels.SaveLabel(st, MakeLabel("X" + std::to_string(i)));
  for (int n = 10; n < 111; ++n) labels.DeleteLabel(st, n);  // 101 deletions
  EXPECT_EQ(FreeSlotCount(labels.ReadRecord(9)), 100);
  EXPECT_EQ(st.RecordCount, 1);
  // The last slot pushed is 109; record 110 was left off the full list.
  EXPECT_EQ(labels.SaveLabel(st, MakeLabel("Y")), 109);

  st.HighestRecord = 32001;  // as if the file were that long
  // The list is emptied first, so a count of 0 at the end means 32001 was refused for its number
  // and not for lack of room.
  LabelRecord rec9 = labels.ReadRecord(9);
  SetFreeSlotCount(rec9, 0);
  labels.WriteRecord(9, rec9);
  labels.WriteRecord(32001, MakeLabel("FAR"));
  labels.DeleteLabel(st, 32001);
  EXPECT_EQ(FreeSlotCount(labels.ReadRecord(9)), 0);
}

// 32000 is the highest record number the free list takes: it is reused,
// 32001 is not listed.
TEST_F(LabelFileTest, Record32000IsReusedAndNotAbove) {
  st.HighestRecord = 32001;  // as if the file were that long
  labels.WriteRecord(32000, MakeLabel("EDGE"));
  labels.WriteRecord(32001, MakeLabel("FAR"));
  labels.DeleteLabel(st, 32000);
  labels.DeleteLabel(st, 32001);
  EXPECT_EQ(FreeSlotCount(labels.ReadRecord(9)), 1);
  // Starts as the opposite of the expected answer, so the check proves that AllocateRecord set it.
  bool from_free = false;
  EXPECT_EQ(labels.AllocateRecord(st, &from_free), 32000);
  EXPECT_TRUE(from_free);
}

TEST_F(LabelFileTest, SaveAndDeleteKeepEntryCounts) {
  // Six different counts that match no real index: a save or deletion that recomputed, reordered
  // or cleared them would show.
  st.IndexEntryCounts = {5, 4, 3, 2, 1, 7};
  labels.WriteEntryCounts(st.IndexEntryCounts);
  const string counts = RecordBytes(1, 34, 57);
  // Bytes 135-142 take the unsorted mark; the rest stays as it was.
  const string settings = RecordBytes(1, 60, 134) + RecordBytes(1, 143, 252);
  // The date changes before each operation, which proves that record 1 was rewritten while its
  // counts and settings stayed the same.
  fs.today = "12-31-1999";
  const int32_t n = labels.SaveLabel(st, MakeLabel("Q"));
  EXPECT_EQ(RecordBytes(1, 34, 57), counts);
  EXPECT_EQ(RecordBytes(1, 0, 9), "12-31-1999");
  fs.today = "01-01-2000";
  labels.DeleteLabel(st, n);
  EXPECT_EQ(RecordBytes(1, 34, 57), counts);
  EXPECT_EQ(RecordBytes(1, 0, 9), "01-01-2000");
  EXPECT_EQ(RecordBytes(1, 60, 134) + RecordBytes(1, 143, 252), settings);
  EXPECT_EQ(RecordBytes(1, 135, 142), "UNSORTED");
}

// MakeLabel gives field 10 a blank date that keeps its dashes, and never sets field 5, which must
// still read back as 15 blanks.
TEST_F(LabelFileTest, EmptyFieldsAreStoredAsBlanks) {
  const int32_t n = labels.SaveLabel(st, MakeLabel("EMPTY"));
  const LabelRecord r = labels.ReadRecord(n);
  EXPECT_EQ(r.Field(10), "  -  -  ");
  EXPECT_EQ(r.Field(5), Sp(15));
}

TEST(CompanionNames, ReplaceTheLastFourCharacters) {
  EXPECT_EQ(CompanionName("B:YOURFILE.LKF", ".XSX"), "B:YOURFILE.XSX");
  EXPECT_EQ(CompanionName("A:X.LKF", ".BMS"), "A:X.BMS");
  // A name shorter than four characters is replaced whole, leaving just the extension.
  EXPECT_EQ(CompanionName("AB", ".XKX"), ".XKX");
}

}  // namespace
}  // namespace qs::testing

namespace qs::testing {
namespace {

// Open leaves every failure to the caller's guard and touches no trap.
TEST_F(LabelFileTest, OpenFailuresGoToTheCaller) {
  labels.Close();
  // A directory under the label file's name makes the open fail whatever the user's rights are.
  std::filesystem::create_directory(HostPath("SUB.LKF"));
  EXPECT_THROW(labels.Open("B:SUB.LKF"), IoError);
  EXPECT_FALSE(labels.IsOpen());
  EXPECT_TRUE(trap.calls.empty());
}

}  // namespace
}  // namespace qs::testing
