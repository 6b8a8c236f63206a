// The record form: rows 1-15, columns 1-44, one place for each field of a
// label, plus the status column captions at column 61. kRecordForm is the
// one description of its fields: the form, ShowRecord, SaveRecord, the line
// editor's form mode, entry and the file menu's example record all take
// their places from it.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "console/system.h"
#include "labeldata/label_record.h"

namespace qs {

// How the line editor treats a field: as typed, letters as capitals, or
// YY-MM-DD with the dashes stepped over. Every field but the plain ones
// stands in reverse video.
enum class EditMode { kPlain, kUpper, kDate };

// One of the twelve fields the line editor moves through, in its forward
// order. The address lines are one field of three rows, one label field a
// row.
struct FormField {
  int label_field;  // the label field (1-14) on its first row
  int row;
  int rows;
  int col;
  int width;  // cells shown; the stored field may be longer
  EditMode mode;
  bool comb;  // empty positions show comb cells, spaces once saved
  constexpr bool reverse() const { return mode != EditMode::kPlain; }
  constexpr int last_row() const { return row + rows - 1; }
  constexpr int last_col() const { return col + width - 1; }
};

inline constexpr std::array<FormField, 12> kRecordForm = {{
    {1, 2, 1, 3, kFields[1].typed, EditMode::kUpper, false},   // sort line
    {2, 3, 3, 3, kFields[2].typed, EditMode::kPlain, false},   // address lines 1-3
    {5, 6, 1, 3, kFields[5].typed, EditMode::kPlain, false},   // city: first 14 of 15
    {6, 6, 1, 18, kFields[6].typed, EditMode::kUpper, false},   // state: first 4 of 5
    {7, 6, 1, 23, kFields[7].typed, EditMode::kUpper, true},   // ZIP
    {8, 8, 1, 15, kFields[8].typed, EditMode::kUpper, true},   // telephone
    {9, 9, 1, 15, kFields[9].typed, EditMode::kPlain, false},  // comment: first 28 of 30
    {10, 10, 1, 15, kFields[10].typed, EditMode::kDate, true},   // action date (YY-MM-DD)
    {11, 11, 1, 15, kFields[11].typed, EditMode::kUpper, false},  // keyword 1
    {12, 12, 1, 15, kFields[12].typed, EditMode::kUpper, false},  // keyword 2
    {13, 11, 1, 29, kFields[13].typed, EditMode::kUpper, false},  // keyword 3
    {14, 12, 1, 29, kFields[14].typed, EditMode::kUpper, false},  // keyword 4
}};

// Where one label field stands on the form.
struct FormPlace {
  int row;
  int col;
  int width;
  bool reverse;
  bool comb;
  bool date;  // YY-MM-DD
};
// Label field 15: the edit date, or "DELETED///"; shown, never edited.
inline constexpr FormPlace kEditDatePlace = {14, 33, kFields[15].width, false, false, false};
// The place of label field n (1-15), taken from kRecordForm.
FormPlace LabelFieldPlace(int n);

constexpr int kFormLabelNumberRow = 14;
constexpr int kFormLabelNumberCol = 10;
constexpr uint8_t kCombCell = 221;

// Draws the empty form with its captions over the screen (callers clear the
// screen first). Leaves CurrentFg at HighlightFg.
void DrawRecordForm(System& sys);

// An empty YY-MM-DD field at (row, col): comb cells in reverse video, the
// dashes between them in normal video, all in `fg`.
void DrawEmptyDate(Console& con, int row, int col, int fg);

// Writes `text` (cut to the field's width) into label field n's place in
// NormalFg, reversed where the field is. `keep_dashes` leaves the action
// date's dashes as the form drew them and writes only YY, MM and DD.
void PutFieldText(System& sys, int n, std::string_view text, bool keep_dashes = false);

// Shows the current label: with FileKind 0 makes RecordNumber valid, writes
// the first/last marker, reads the record and sets JustAccessed; with
// FileKind above 0 shows RecordBuffer as it is.
void ShowRecord(System& sys);
// ShowRecord for a caller that has just read the label RecordNumber names
// (`label`): the same cells, without reading it again. A RecordNumber out of
// the file's range is left to ShowRecord.
void ShowRecord(System& sys, const LabelRecord& label);

}  // namespace qs
