/*
 * Types labels into the record form on a test screen and checks what SaveRecord and DeleteRecord
 * make of them: the stored bytes, the header counts, the status column and the queued index
 * entries. A normal save takes the fields from the screen cells, so tests draw a fresh form with
 * NewForm and fill it with Type before saving. The record number in sys.browse() links the steps:
 * a normal save sets it and a delete reads it. Index entries wait in sys.pending, and a full list
 * is merged into the index files when the next label needs room.
 */
#include "console/record_save.h"

#include <gtest/gtest.h>

#include <string>

#include "console/record_form.h"
#include "labeldata/index_files.h"
#include "labeldata/label_record.h"
#include "labeldata/coding.h"
#include "support/test_system.h"

namespace qs {
namespace {

using testing::TestSystem;

constexpr uint8_t kValue = 0x1E;  // NormalFg 14 on NormalBg 1
// A char version of the comb cell, for searching record bytes held in a std::string.
constexpr char kComb = static_cast<char>(kCombCell);

// A new label file B:SAVE.LKF with the empty form on the screen, as the
// entry screen leaves it before the user types.
class RecordSaveTest : public ::testing::Test {
 protected:
  RecordSaveTest() : sys(*ts.sys) {
    // Must come before NewForm, which draws with the palette's colours.
    ts.UseColourPalette();
    sys.labels.Open("B:SAVE.LKF");
    sys.labels.Create(sys.file());
    NewForm();
  }

  void NewForm() {
    // Clears what the label before left in the fields; a save reads the screen and would store it
    // again.
    sys.con.ClearScreen();
    DrawRecordForm(sys);
    sys.con.Put(14, 33, "01-25-1987", sys.cs().NormalFg);
  }
  // Types `text` into field n from its first column, as the editor writes.
  void Type(int n, const std::string& text) {
    // The place comes from the form's own layout, so typed text lands where the form has the
    // field. Only the cells of the text are written: the rest of a field keeps its blanks or comb
    // cells.
    const FormPlace f = LabelFieldPlace(n);
    if (f.reverse)
      sys.con.PutReverse(f.row, f.col, text, sys.cs().NormalFg);
    else
      sys.con.Put(f.row, f.col, text, sys.cs().NormalFg);
  }
  // Label record n as the file holds it.
  LabelRecord Stored(int32_t n) const {
    // Read from the host file and not through sys.labels, so the checks see what has reached the
    // disk.
    const std::string bytes = ts.ReadHostFile(ts.DrivePath('B', "SAVE.LKF"));
    LabelRecord r;
    // Records count from 1, so record 10 starts after nine record lengths.
    const size_t at = static_cast<size_t>(n - 1) * kLabelRecordLength;
    EXPECT_GE(bytes.size(), at + kLabelRecordLength);
    // EXPECT_GE lets the test run on after a failure, so the copy needs its own guard against a
    // short file.
    if (bytes.size() >= at + kLabelRecordLength)
      std::copy(bytes.begin() + at, bytes.begin() + at + kLabelRecordLength, r.bytes.begin());
    return r;
  }
  size_t FileLength() const { return ts.ReadHostFile(ts.DrivePath('B', "SAVE.LKF")).size(); }
  // The slot selects the index and the group the queued label, counted from 0.
  const std::string& Added(int slot, int group = 0) const { return sys.pending.adds[slot][group]; }

  TestSystem ts;
  System& sys;
};

TEST_F(RecordSaveTest, SaveStoresTheFormAndUpdatesHeaderAndStatusColumn) {
  Type(1, "SMITH JOHN");
  Type(2, "12 MAIN STREET");
  Type(4, "ROOM 4");
  Type(5, "SPRINGFIELD");
  Type(6, "IL");
  Type(7, "62701-1234");
  Type(8, "(217) 555-0100");
  Type(9, "met at the fair");
  Type(10, "87");
  // Typing "87" fills only columns 15 and 16. The dashes at 17 and 20 belong to the form, so month
  // and day are put at 18 and 21, and the save reads all eight columns as one date.
  sys.con.PutReverse(10, 18, "02", 14);
  sys.con.PutReverse(10, 21, "14", 14);
  Type(11, "FRIEND");
  Type(14, "CARD");
  SaveRecord(sys);

  // The first label of a new file takes record 10.
  EXPECT_EQ(sys.browse().RecordNumber, 10);
  const LabelRecord r = Stored(10);
  EXPECT_EQ(r.Field(1), "SMITH JOHN" + std::string(20, ' '));
  EXPECT_EQ(r.Field(2), "12 MAIN STREET" + std::string(16, ' '));
  EXPECT_EQ(r.Field(3), std::string(30, ' '));
  EXPECT_EQ(r.Field(4), "ROOM 4" + std::string(24, ' '));
  EXPECT_EQ(r.Field(5), "SPRINGFIELD    ");
  EXPECT_EQ(r.Field(6), "IL   ");
  EXPECT_EQ(r.Field(7), "62701-1234");
  EXPECT_EQ(r.Field(8), "(217) 555-0100 ");
  EXPECT_EQ(r.Field(9), "met at the fair" + std::string(15, ' '));
  EXPECT_EQ(r.Field(10), "87-02-14");
  EXPECT_EQ(r.Field(11), "FRIEND    ");
  EXPECT_EQ(r.Field(12), std::string(10, ' '));
  EXPECT_EQ(r.Field(14), "CARD      ");
  EXPECT_EQ(r.Field(15), "01-25-1987");
  EXPECT_EQ(sys.RecordBuffer, r);

  EXPECT_EQ(sys.file().RecordCount, 1);
  EXPECT_EQ(sys.file().HighestRecord, 10);
  EXPECT_EQ(ts.Text(6, 61, 10), "01-25-1987");
  EXPECT_EQ(ts.Text(8, 61, 20), " 1                  ");
  EXPECT_EQ(ts.screen().at(6, 61).attr, 0x1D);
  EXPECT_EQ(ts.screen().at(8, 61).attr, 0x1D);
  // The header on disk agrees.
  const std::string bytes = ts.ReadHostFile(ts.DrivePath('B', "SAVE.LKF"));
  EXPECT_EQ(bytes.substr(0, 10), "01-25-1987");
  // In the header the record count starts at byte offset 10 and the highest record at offset 30,
  // after the ten characters of the date.
  EXPECT_EQ(DecodeSingleInt(reinterpret_cast<const uint8_t*>(bytes.data()) + 10), 1);
  EXPECT_EQ(DecodeSingleInt(reinterpret_cast<const uint8_t*>(bytes.data()) + 30), 10);
}

TEST_F(RecordSaveTest, CombCellsAreStoredAsSpacesAndLeaveTheScreen) {
  Type(1, "JONES");
  Type(7, "123");   // 7 comb cells left
  Type(10, "8");    // date partly typed, telephone not at all
  SaveRecord(sys);

  const LabelRecord r = Stored(10);
  EXPECT_EQ(r.Field(7), "123       ");
  EXPECT_EQ(r.Field(8), std::string(15, ' '));
  // The untyped second digit becomes a space while the form's dashes stay, so the date keeps its
  // eight characters.
  EXPECT_EQ(r.Field(10), "8 -  -  ");
  EXPECT_EQ(std::string(r.bytes.begin(), r.bytes.end()).find(kComb), std::string::npos);

  struct Range {
    int row, first, last;
  };
  // The columns of the ZIP, telephone and date, the three fields drawn with comb cells.
  for (const Range& g : {Range{6, 23, 32}, Range{8, 15, 29}, Range{10, 15, 22}}) {
    for (int col = g.first; col <= g.last; ++col) {
      SCOPED_TRACE(::testing::Message() << g.row << "," << col);
      EXPECT_NE(ts.screen().at(g.row, col).ch, kCombCell);
    }
  }
  // What was a comb cell is now a space in normal video; typed cells stay.
  EXPECT_EQ(ts.screen().at(6, 24).ch, '2');
  EXPECT_EQ(ts.screen().at(6, 24).attr, 0x71);
  EXPECT_EQ(ts.screen().at(6, 26).ch, ' ');
  // The ZIP has "123" in columns 23 to 25, so column 26 is the first cleared cell. Cleared cells
  // lose the reverse video that typed ones keep.
  EXPECT_EQ(ts.screen().at(6, 26).attr, kValue);
  EXPECT_EQ(ts.screen().at(8, 15).attr, kValue);
  EXPECT_EQ(ts.screen().at(10, 17).ch, '-');
}

TEST_F(RecordSaveTest, FieldsGetTheirAddedSpacesAndNothingBeyondTheForm) {
  Type(1, "FULL");
  Type(5, "ABCDEFGHIJKLMN");                 // all 14 columns
  Type(6, "ABCD");
  Type(9, "abcdefghijklmnopqrstuvwxyz12");   // all 28 columns
  // Cells just past the fields, which must not be read into the label.
  sys.con.Put(6, 17, "Z", 14);
  sys.con.Put(6, 22, "Y", 14);
  sys.con.Put(9, 43, "X", 14);
  SaveRecord(sys);
  const LabelRecord r = Stored(10);
  // The stored fields are wider than the form: 14 columns get one added space, 4 get one and 28
  // get two. Reading the stored width from the screen would bring in the Z, Y and X placed just
  // past the fields.
  EXPECT_EQ(r.Field(5), "ABCDEFGHIJKLMN ");
  EXPECT_EQ(r.Field(6), "ABCD ");
  EXPECT_EQ(r.Field(9), "abcdefghijklmnopqrstuvwxyz12  ");
}

TEST_F(RecordSaveTest, QueuedEntriesFollowTheFieldsThatAreFilled) {
  // Blank sort line: no sort-line entry, two blanks in every suffix.
  Type(2, "AB street");
  Type(6, "NY");
  Type(7, "10001");
  Type(11, "KEY1");
  Type(13, "KEY3");
  SaveRecord(sys);

  // One label takes one group in all nine slots, with an empty string where it has no entry for
  // that index.
  ASSERT_EQ(sys.pending.PendingAdds, 1);
  EXPECT_EQ(Added(0), "");                     // sort line blank
  // Four columns of field 6, two characters of the sort line, blank here, and then the record
  // number. The ten-character fields give 10 + 2 in the same way.
  EXPECT_EQ(Added(1), "NY    " + SingleIntBytes(10));
  EXPECT_EQ(Added(2), "10001       " + SingleIntBytes(10));
  EXPECT_EQ(Added(3), "");                     // telephone blank
  EXPECT_EQ(Added(4), "");                     // date left empty
  EXPECT_EQ(Added(5), "KEY1        " + SingleIntBytes(10));
  EXPECT_EQ(Added(6), "");
  EXPECT_EQ(Added(7), "KEY3        " + SingleIntBytes(10));
  EXPECT_EQ(Added(8), "");

  NewForm();
  Type(1, "BROWN");
  Type(2, "9 ELM");
  Type(10, "87");
  SaveRecord(sys);
  ASSERT_EQ(sys.pending.PendingAdds, 2);
  EXPECT_EQ(sys.browse().RecordNumber, 11);
  // The sort-line entry cannot use itself as suffix, so it takes the first two characters of field
  // 2: "9 " from "9 ELM".
  EXPECT_EQ(Added(0, 1), "BROWN" + std::string(25, ' ') + "9 " + SingleIntBytes(11));
  // A partly typed date is still queued, with its dashes and the "BR" of the sort line.
  EXPECT_EQ(Added(4, 1), "87-  -  BR" + SingleIntBytes(11));
  EXPECT_EQ(Added(1, 1), "");
}

TEST_F(RecordSaveTest, SaveReusesTheRecordOfTheLabelJustDeleted) {
  for (const char* name : {"ONE", "TWO", "THREE"}) {
    NewForm();
    Type(1, name);
    SaveRecord(sys);
  }
  ASSERT_EQ(sys.file().HighestRecord, 12);
  sys.browse().RecordNumber = 11;
  // Frees record 11, which the next save takes before it would extend the file.
  DeleteRecord(sys);
  NewForm();
  Type(1, "TWO CHANGED");
  SaveRecord(sys);
  EXPECT_EQ(sys.browse().RecordNumber, 11);
  EXPECT_EQ(sys.file().HighestRecord, 12);
  // Three saved, one deleted and one saved again make 3, while the highest record and the file
  // length stay at 12.
  EXPECT_EQ(sys.file().RecordCount, 3);
  EXPECT_EQ(Stored(11).Field(1), "TWO CHANGED" + std::string(19, ' '));
  EXPECT_EQ(FileLength(), 12u * kLabelRecordLength);
}

TEST_F(RecordSaveTest, TransportSaveFillsTheBufferAndWritesNothing) {
  const size_t length = FileLength();
  // Text planted in the status column would be overwritten if this save refreshed the date or the
  // count.
  sys.con.Put(6, 61, "status six", 7);
  sys.con.Put(8, 61, "status eight", 7);
  sys.browse().FileKind = 1;
  // The caller chooses the number here; the save keeps it and puts it in the queued entry.
  sys.browse().RecordNumber = 57;
  Type(1, "COPIED");
  Type(7, "55");
  SaveRecord(sys);

  EXPECT_EQ(sys.browse().RecordNumber, 57);
  EXPECT_EQ(sys.RecordBuffer.Field(1), "COPIED" + std::string(24, ' '));
  EXPECT_EQ(sys.RecordBuffer.Field(7), "55        ");
  EXPECT_EQ(sys.pending.PendingAdds, 1);
  EXPECT_EQ(EntryRecordNumber(Added(0)), 57);
  EXPECT_EQ(FileLength(), length);
  EXPECT_EQ(sys.file().RecordCount, 0);
  // An empty file has 9 as its highest record, one below the first label.
  EXPECT_EQ(sys.file().HighestRecord, 9);
  EXPECT_EQ(ts.Text(6, 61, 10), "status six");
  EXPECT_EQ(ts.Text(8, 61, 12), "status eight");
}

TEST_F(RecordSaveTest, BulkModeQueuesOnlyTheBulkEntryOfTheBuffer) {
  LabelRecord r;
  r.SetField(1, "JONES");
  r.SetField(7, "12345-6789");
  sys.RecordBuffer = r;
  sys.browse().RecordNumber = 23;
  sys.browse().BulkMode = 1;
  // Differs from the buffer, so an entry built from the form would be noticed.
  Type(1, "ON THE FORM");
  const Screen before = ts.screen();
  const size_t length = FileLength();
  SaveRecord(sys);

  ASSERT_EQ(sys.pending.PendingAdds, 1);
  // The bulk entry has the first five characters of the ZIP, "JO" from the sort line, a 1 and the
  // record number. It goes in slot 0, and the other eight stay empty.
  EXPECT_EQ(Added(0), "12345JO1" + SingleIntBytes(23));
  for (int slot = 1; slot < 9; ++slot) EXPECT_EQ(Added(slot), "") << slot;
  EXPECT_EQ(ts.screen(), before);
  EXPECT_EQ(sys.RecordBuffer, r);
  EXPECT_EQ(FileLength(), length);
  EXPECT_EQ(sys.browse().RecordNumber, 23);
}

TEST_F(RecordSaveTest, DeleteMarksFreesAndQueuesTheOldEntries) {
  for (const char* name : {"ALPHA", "BETA"}) {
    NewForm();
    Type(1, name);
    Type(2, "ZZ top");
    Type(7, "90210");
    SaveRecord(sys);
  }
  const Screen before = ts.screen();
  sys.browse().RecordNumber = 10;
  DeleteRecord(sys);

  const LabelRecord r = Stored(10);
  EXPECT_EQ(r.Field(15), "DELETED///");
  // Only the date field is overwritten; the label's text remains in the record.
  EXPECT_EQ(r.Field(1), "ALPHA" + std::string(25, ' '));
  EXPECT_EQ(sys.file().RecordCount, 1);
  // Deleting does not shorten the file: the count drops from 2 to 1 but record 11 is still the
  // highest.
  EXPECT_EQ(sys.file().HighestRecord, 11);
  ASSERT_EQ(sys.pending.PendingDeletes, 1);
  // The entry to delete is put together exactly as the one queued by the save, suffix and record
  // number included, so that it can match it in the index.
  EXPECT_EQ(sys.pending.deletes[0][0], "ALPHA" + std::string(25, ' ') + "ZZ" + SingleIntBytes(10));
  EXPECT_EQ(sys.pending.deletes[2][0], "90210     AL" + SingleIntBytes(10));
  EXPECT_EQ(sys.pending.deletes[1][0], "");
  ASSERT_EQ(sys.pending.DeletedCount, 1);
  EXPECT_EQ(sys.pending.DeletedRecords[0], 10);
  EXPECT_EQ(ts.screen(), before);
}

TEST_F(RecordSaveTest, DeleteLeavesDeletedAndOutOfRangeRecordsAlone) {
  NewForm();
  Type(1, "ONLY");
  SaveRecord(sys);
  sys.browse().RecordNumber = 10;
  DeleteRecord(sys);
  ASSERT_EQ(sys.file().RecordCount, 0);
  // Record 10 is already deleted, 9 and 0 lie below the first label and 11 is above the highest
  // record.
  for (int32_t n : {10, 9, 11, 0}) {
    SCOPED_TRACE(n);
    sys.browse().RecordNumber = n;
    DeleteRecord(sys);
    EXPECT_EQ(sys.file().RecordCount, 0);
    EXPECT_EQ(sys.pending.PendingDeletes, 1);
    EXPECT_EQ(sys.pending.DeletedCount, 1);
  }
  // One number on the free list: two new labels get two records.
  for (const char* name : {"NEW ONE", "NEW TWO"}) {
    NewForm();
    Type(1, name);
    SaveRecord(sys);
  }
  // The first new label takes the freed record 10 and the second extends the file to 11. Had the
  // repeated delete freed 10 twice, both would have been given the same record.
  EXPECT_EQ(sys.browse().RecordNumber, 11);
  EXPECT_EQ(Stored(10).Field(1), "NEW ONE" + std::string(23, ' '));
  EXPECT_EQ(sys.file().RecordCount, 2);
}


TEST_F(RecordSaveTest, FullPendingListsAreMergedBeforeTheNextLabel) {
  auto save = [&](int i) {
    NewForm();
    Type(1, "LABEL " + std::to_string(i));
    SaveRecord(sys);
  };
  // Filling the list exactly does not merge it; that waits until one more label needs room.
  for (int i = 0; i < PendingLists::kMaxAdds; ++i) save(i);
  ASSERT_EQ(sys.pending.PendingAdds, PendingLists::kMaxAdds);
  save(PendingLists::kMaxAdds);
  // The hundred queued labels went into the index; the new one waits.
  EXPECT_EQ(sys.pending.PendingAdds, 1);
  // The queued labels hold records 10 to 109, so the one saved after them is 110.
  EXPECT_EQ(EntryRecordNumber(Added(0)), 110);
  EXPECT_EQ(sys.file().IndexEntryCounts[0], PendingLists::kMaxAdds);
  EXPECT_EQ(ts.ReadHostFile(ts.DrivePath('B', "SAVE.XSX")).size(),
            static_cast<size_t>(PendingLists::kMaxAdds) * kIndexEntryLength[0]);

  // Brings the label still waiting into the index, so the deletes start from kMaxAdds + 1 entries.
  sys.indexes.RebuildIndexes();
  for (int n = 10; n < 10 + PendingLists::kMaxDeletes; ++n) {
    sys.browse().RecordNumber = n;
    DeleteRecord(sys);
  }
  ASSERT_EQ(sys.pending.PendingDeletes, PendingLists::kMaxDeletes);
  // One delete more than the list holds, so the full list has to be merged first.
  sys.browse().RecordNumber = 10 + PendingLists::kMaxDeletes;
  DeleteRecord(sys);
  EXPECT_EQ(sys.pending.PendingDeletes, 1);
  EXPECT_EQ(sys.pending.DeletedCount, 1);
  // The list of just deleted records starts over together with the pending deletes, so this record
  // is at its front.
  EXPECT_EQ(sys.pending.DeletedRecords[0], 10 + PendingLists::kMaxDeletes);
  // The last delete is still queued, so only the kMaxDeletes merged ones are taken off.
  EXPECT_EQ(sys.file().IndexEntryCounts[0], PendingLists::kMaxAdds + 1 - PendingLists::kMaxDeletes);
}

}  // namespace
}  // namespace qs
