/*
 * Draws the label record form on a test screen and checks its characters and attribute bytes, the
 * values ShowRecord lays over it and the record count in the status column. Most tests write a
 * small label file, draw the form, set the record number in sys.browse() and then call ShowRecord.
 * That call corrects a number outside the file, fills RecordBuffer and shows the fields from it.
 * With FileKind 1 it takes RecordBuffer as it stands and needs no open file.
 */
#include "console/record_form.h"
#include "console/status_column.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "labeldata/label_record.h"
#include "support/test_system.h"

namespace qs {
namespace {

using testing::TestSystem;

// Attributes with the colour palette: HighlightFg 13 and NormalFg 14 on
// NormalBg 1, and reverse video (either colour on 1 becomes 1 on 7).
constexpr uint8_t kCaption = 0x1D;
constexpr uint8_t kValue = 0x1E;
// Reversing keeps only the background number, so captions and values share this byte and a
// reversed cell does not tell which foreground it was written with.
constexpr uint8_t kReverse = 0x71;

class RecordFormTest : public ::testing::Test {
 protected:
  RecordFormTest() : sys(*ts.sys) {
    ts.UseColourPalette();
  }

  // A new label file B:FORM.LKF holding `labels`, records 10 on.
  void MakeFile(const std::vector<LabelRecord>& labels) {
    sys.labels.Open("B:FORM.LKF");
    sys.labels.Create(sys.file());
    // Records are given out in order from 10, so three labels become 10, 11 and 12.
    for (const LabelRecord& l : labels) sys.labels.SaveLabel(sys.file(), l);
  }

  static LabelRecord Label(const std::string& sort_line) {
    LabelRecord r;
    // Field(1) comes back padded to its 30 characters, which lets tests compare it directly with
    // 30 screen columns.
    r.SetField(1, sort_line);
    r.SetField(10, kEmptyActionDate);
    r.SetField(15, "01-25-1987");  // as every save dates it
    return r;
  }

  const Screen& screen() const { return ts.screen(); }

  TestSystem ts;
  // Refers into ts, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  System& sys;
};

// One expected screen cell, with ch as a code page 437 byte. The check outside the form uses only
// row and col.
struct CellCase {
  int row;
  int col;
  uint8_t ch;
  uint8_t attr;
};

TEST_F(RecordFormTest, DrawRecordFormDrawsFrameCombCellsAndFieldsInPlace) {
  // A foreground that the form does not use shows that the captions take their colour from the
  // palette and not from the caller.
  sys.cs().CurrentFg = 4;
  DrawRecordForm(sys);
  // The frame spans rows 1 to 15 and columns 1 to 44, with double rules across rows 7 and 13.
  // Character 27 is the arrow before a caption and 221 a comb cell, which marks a place still to
  // be typed in the ZIP, telephone and date fields. The dashes of the date at columns 17 and 20
  // are captions, not comb cells.
  const CellCase cases[] = {
      {1, 1, 218, kCaption},   {1, 2, 196, kCaption},   {1, 43, 196, kCaption},
      {1, 44, 191, kCaption},  {2, 1, 179, kCaption},   {2, 2, ' ', kCaption},
      {2, 44, 179, kCaption},  {14, 1, 179, kCaption},  {14, 44, 179, kCaption},
      {15, 1, 192, kCaption},  {15, 22, 196, kCaption}, {15, 44, 217, kCaption},
      {2, 3, ' ', kReverse},   {2, 32, ' ', kReverse},  {2, 33, 27, kCaption},
      {3, 3, ' ', kCaption},   {3, 33, 27, kCaption},   {5, 33, 27, kCaption},
      {6, 16, ' ', kCaption},  {6, 17, ' ', kCaption},  {6, 18, ' ', kReverse},
      {6, 21, ' ', kReverse},  {6, 22, ' ', kCaption},  {6, 23, 221, kReverse},
      {6, 32, 221, kReverse},  {6, 33, 27, kCaption},   {7, 1, 198, kCaption},
      {7, 2, 205, kCaption},   {7, 43, 205, kCaption},  {7, 44, 181, kCaption},
      {8, 14, ' ', kCaption},  {8, 15, 221, kReverse},  {8, 29, 221, kReverse},
      {8, 30, ' ', kCaption},  {9, 15, ' ', kCaption},  {10, 15, 221, kReverse},
      {10, 16, 221, kReverse}, {10, 17, '-', kCaption}, {10, 18, 221, kReverse},
      {10, 19, 221, kReverse}, {10, 20, '-', kCaption}, {10, 21, 221, kReverse},
      {10, 22, 221, kReverse}, {10, 23, ' ', kCaption}, {11, 15, ' ', kReverse},
      {11, 24, ' ', kReverse}, {11, 25, ' ', kCaption}, {11, 29, ' ', kReverse},
      {11, 38, ' ', kReverse}, {12, 15, ' ', kReverse}, {12, 38, ' ', kReverse},
      {13, 1, 198, kCaption},  {13, 44, 181, kCaption}, {14, 10, ' ', kCaption},
      {14, 33, ' ', kCaption},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "row " << c.row << " col " << c.col);
    EXPECT_EQ(screen().at(c.row, c.col).ch, c.ch);
    EXPECT_EQ(screen().at(c.row, c.col).attr, c.attr);
  }
  // Unlike Put, drawing the form does not restore CurrentFg: it leaves the highlight colour set.
  EXPECT_EQ(sys.cs().CurrentFg, 13);
}

TEST_F(RecordFormTest, DrawRecordFormWritesCaptionsAndLeavesTheRestAlone) {
  const Screen before = screen();
  DrawRecordForm(sys);
  struct TextCase {
    int row;
    int col;
    std::string text;
  };
  // The arrow is a separate literal before "address" and "ct/ST/ZIP" because a hex escape takes in
  // all hex digits that follow, and a and c are such digits. The S of "SORT LINE" is not, so there
  // one literal is enough.
  const TextCase cases[] = {
      {2, 33, "\x1bSORT LINE"},    {3, 33, "\x1b" "address 1"}, {4, 33, "\x1b" "address 2"},
      {5, 33, "\x1b" "address 3"}, {6, 33, "\x1b" "ct/ST/ZIP"}, {8, 3, "  TELEPHONE"},
      {9, 3, "    comment"},       {10, 3, "ACTION DATE"},      {10, 24, "(YY-MM-DD)"},
      {11, 3, "KEYWORD  #1"},      {11, 26, "#3"},              {12, 12, "#2"},
      {12, 26, "#4"},              {14, 3, "record"},           {14, 23, "edit date"},
      {1, 61, "today's date:"},    {3, 61, "filename:"},        {5, 61, "last edit:"},
      {7, 61, "no. records:"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ts.Text(c.row, c.col, static_cast<int>(c.text.size())), c.text);
    EXPECT_EQ(screen().at(c.row, c.col).attr, kCaption);
  }
  // Outside the frame and the captions nothing changes.
  for (const CellCase& c : std::vector<CellCase>{{1, 45, 0, 0}, {2, 60, 0, 0}, {16, 1, 0, 0},
                                                 {2, 61, 0, 0}, {25, 80, 0, 0}})
    EXPECT_EQ(screen().at(c.row, c.col), before.at(c.row, c.col)) << c.row << "," << c.col;
}

TEST_F(RecordFormTest, ShowRecordFallsBackToTheFirstLabel) {
  MakeFile({Label("FIRST"), Label("SECOND"), Label("THIRD")});
  const int32_t highest = sys.file().HighestRecord;
  ASSERT_EQ(highest, 12);
  // The file holds records 10 to 12, so each of these numbers lies outside it, 9 and 13 by just
  // one.
  for (int32_t n : {9, highest + 1, 0, -4, 40000}) {
    SCOPED_TRACE(n);
    DrawRecordForm(sys);
    sys.browse().RecordNumber = n;
    ShowRecord(sys);
    // The corrected number is written back, so code that runs later works with the record that is
    // on the screen.
    EXPECT_EQ(sys.browse().RecordNumber, 10);
    EXPECT_EQ(ts.Text(2, 3, 30), Label("FIRST").Field(1));
    // The form shows the record number less 9, so record 10 is label 1. A space holds the place of
    // the sign and the text is padded to nine columns.
    EXPECT_EQ(ts.Text(14, 10, 9), " 1       ");
  }
  sys.browse().RecordNumber = 12;
  ShowRecord(sys);
  EXPECT_EQ(sys.browse().RecordNumber, 12);
  EXPECT_EQ(ts.Text(2, 3, 30), Label("THIRD").Field(1));
  EXPECT_EQ(ts.Text(14, 10, 9), " 3       ");
}

// Given the label just read, ShowRecord shows it without reading the file;
// a number it brings back into range is read from the file after all.
TEST_F(RecordFormTest, ShowRecordWithTheLabelReadShowsThatLabel) {
  MakeFile({Label("FIRST"), Label("SECOND")});
  // This text is not in the file, so seeing it on the form proves that no read took place.
  const LabelRecord given = Label("AS GIVEN");
  struct Case {
    int32_t record;
    int32_t shown;
    LabelRecord label;
  };
  // Records 40 and 9 are outside 10 to 11. Both become 10, and the given label must then give way
  // to the one stored there, or number and contents would disagree.
  const Case cases[] = {{11, 11, given}, {10, 10, given}, {40, 10, Label("FIRST")},
                        {9, 10, Label("FIRST")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    DrawRecordForm(sys);
    sys.browse().RecordNumber = c.record;
    ShowRecord(sys, given);
    EXPECT_EQ(sys.browse().RecordNumber, c.shown);
    EXPECT_EQ(sys.RecordBuffer, c.label);
    EXPECT_EQ(ts.Text(2, 3, 30), c.label.Field(1));
  }
}

TEST_F(RecordFormTest, ShowRecordShowsOnlyTheFormsWidthOfEachField) {
  LabelRecord r = Label("SORT");
  r.SetField(2, "ADDRESS ONE");
  r.SetField(5, "ABCDEFGHIJKLMNO");                 // 15: the 15th never shows
  r.SetField(6, "WXYZQ");                           // 5: the 5th never shows
  r.SetField(7, "12345-6789");
  r.SetField(9, "abcdefghijklmnopqrstuvwxyz1234");  // 30: 29 and 30 never show
  r.SetField(10, "87-02-03");
  r.SetField(14, "KEYWORD4");
  MakeFile({r});
  DrawRecordForm(sys);
  sys.browse().RecordNumber = 10;
  ShowRecord(sys);

  // Field 5 has columns 3 to 16, field 6 columns 18 to 21 and field 9 columns 15 to 42. The last
  // column read in each of these three checks is the gap after the field, which must stay blank.
  EXPECT_EQ(ts.Text(6, 3, 15), "ABCDEFGHIJKLMN ");
  EXPECT_EQ(ts.Text(6, 18, 5), "WXYZ ");
  EXPECT_EQ(ts.Text(6, 23, 10), "12345-6789");
  EXPECT_EQ(ts.Text(9, 15, 29), "abcdefghijklmnopqrstuvwxyz12 ");
  EXPECT_EQ(ts.Text(10, 15, 8), "87-02-03");
  EXPECT_EQ(ts.Text(12, 29, 10), "KEYWORD4  ");
  EXPECT_EQ(ts.Text(14, 33, 10), "01-25-1987");
  // Values in NormalFg, reverse where the form has reverse fields.
  EXPECT_EQ(screen().at(2, 3).attr, kReverse);
  EXPECT_EQ(screen().at(3, 3).attr, kValue);
  EXPECT_EQ(screen().at(6, 3).attr, kValue);
  EXPECT_EQ(screen().at(6, 18).attr, kReverse);
  EXPECT_EQ(screen().at(9, 15).attr, kValue);
  EXPECT_EQ(screen().at(12, 38).attr, kReverse);
  EXPECT_EQ(screen().at(14, 33).attr, kValue);
  // The cut is made on the screen only; the buffer keeps the characters that do not show.
  EXPECT_EQ(sys.RecordBuffer, r);
}

TEST_F(RecordFormTest, ShowRecordShowsAnEmptyDateAndADeletedLabel) {
  MakeFile({Label("KEPT"), Label("GONE")});
  // Deleting leaves the record in its place and overwrites field 15, so it can still be shown.
  sys.labels.DeleteLabel(sys.file(), 11);
  DrawRecordForm(sys);
  sys.browse().RecordNumber = 11;
  ShowRecord(sys);
  EXPECT_EQ(ts.Text(14, 33, 10), "DELETED///");
  EXPECT_EQ(ts.Text(10, 15, 8), "  -  -  ");
  // A shown date is reversed over all eight columns, its dashes included, while on the bare form
  // the dashes have the caption colour.
  for (int col = 15; col <= 22; ++col) EXPECT_EQ(screen().at(10, col).attr, kReverse) << col;
  // The ZIP was empty: spaces replace the comb cells.
  EXPECT_EQ(ts.Text(6, 23, 10), std::string(10, ' '));
}

TEST_F(RecordFormTest, ShowRecordMarksJustAccessedLabels) {
  MakeFile({Label("A"), Label("B"), Label("C")});
  PendingLists& p = sys.pending;
  p.DeletedRecords[0] = 12;
  p.DeletedRecords[1] = 10;
  p.DeletedCount = 2;
  p.DeletedRecords[2] = 11;  // beyond the count: not just accessed
  struct Case {
    int32_t record;
    int16_t just_accessed;
  };
  for (const Case& c : {Case{10, 1}, Case{11, 0}, Case{12, 1}, Case{11, 0}}) {
    // Starts from the opposite value, so the check passes only if ShowRecord sets the flag both
    // ways.
    sys.browse().JustAccessed = 1 - c.just_accessed;
    sys.browse().RecordNumber = c.record;
    ShowRecord(sys);
    EXPECT_EQ(sys.browse().JustAccessed, c.just_accessed) << c.record;
  }
}

TEST_F(RecordFormTest, ShowRecordWritesTheFirstOrLastMarker) {
  MakeFile({Label("A")});
  struct Case {
    int32_t position;
    int32_t count;
    std::string row16;
  };
  const std::string untouched = "untouched by ShowRecord";
  // Position 1 of 1 is both first and last, and the first marker wins. Position 3 of 5 is neither,
  // so row 16 is left alone.
  const Case cases[] = {
      {1, 5, ">>> first label <<<"}, {5, 5, ">>> last label <<<"},
      {1, 1, ">>> first label <<<"}, {3, 5, untouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row16);
    // Refilled for each case, or a marker from the case before could pass for a new one.
    sys.con.Put(16, 1, untouched, 7);
    sys.browse().IndexPosition = c.position;
    sys.browse().IndexCount = c.count;
    sys.browse().RecordNumber = 10;
    ShowRecord(sys);
    EXPECT_EQ(ts.Text(16, 1, static_cast<int>(c.row16.size())), c.row16);
    if (c.row16 != untouched) {
      EXPECT_EQ(screen().at(16, 1).attr, kCaption);
    }
  }
}

TEST_F(RecordFormTest, ShowRecordForTransportShowsTheBufferAndReadsNothing) {
  // No label file is open: any read would fail.
  LabelRecord r = Label("FROM THE BUFFER");
  r.SetField(15, "DELETED///");
  sys.RecordBuffer = r;
  sys.browse().FileKind = 1;
  sys.browse().RecordNumber = 509;
  // Position 1 and the entry in DeletedRecords would bring up a marker and set JustAccessed for a
  // label from the file. Here row 16 must stay as it was and the flag must go from 1 to 0.
  sys.browse().IndexPosition = 1;
  sys.browse().IndexCount = 1;
  sys.pending.DeletedRecords[0] = 509;
  sys.pending.DeletedCount = 1;
  sys.browse().JustAccessed = 1;
  sys.con.Put(16, 1, "row sixteen", 7);
  DrawRecordForm(sys);
  ShowRecord(sys);
  EXPECT_EQ(sys.browse().RecordNumber, 509);
  EXPECT_EQ(sys.browse().JustAccessed, 0);
  EXPECT_EQ(ts.Text(2, 3, 30), r.Field(1));
  EXPECT_EQ(ts.Text(14, 33, 10), "DELETED///");
  // 509 less 9 is 500; the number is not held to the range of a file.
  EXPECT_EQ(ts.Text(14, 10, 9), " 500     ");
  EXPECT_EQ(ts.Text(16, 1, 11), "row sixteen");
  EXPECT_FALSE(sys.labels.IsOpen());
}

TEST_F(RecordFormTest, ShowRecordCountPadsToTwentyWithTheSignPlace) {
  struct Case {
    int32_t count;
    std::string shown;
  };
  const Case cases[] = {
      {0, " 0                  "},
      {7, " 7                  "},
      {123456, " 123456             "},
      {-3, "-3                  "},
  };
  for (const Case& c : cases) {
    // The filler shows whether the padding really overwrites all of columns 61 to 80, as it must
    // when a shorter count replaces a longer one.
    sys.con.Put(8, 61, std::string(20, '#'), 7);
    sys.file().RecordCount = c.count;
    ShowRecordCount(sys);
    EXPECT_EQ(ts.Text(8, 61, 20), c.shown);
    EXPECT_EQ(screen().at(8, 61).attr, kCaption);
    EXPECT_EQ(screen().at(8, 80).attr, kCaption);
  }
}

}  // namespace
}  // namespace qs
