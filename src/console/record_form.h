// The record form: rows 1-15, columns 1-44, one place for each field of a
// label, plus the status column captions at column 61. The positions here
// are shared by the form, ShowRecord, SaveRecord and the line editor.
#pragma once
#include "console/system.h"

namespace qs {

// Place of a field on the form: row, first column, width shown.
struct FormField {
  int row;
  int col;
  int width;
  bool reverse;
};
// Indexed by label field 1-15; [0] unused. Field 15 is the edit date.
extern const FormField kFormFields[16];
constexpr int kFormLabelNumberRow = 14;
constexpr int kFormLabelNumberCol = 10;
constexpr uint8_t kCombCell = 221;

// Draws the empty form with its captions over the screen (callers clear the
// screen first). Leaves CurrentFg at HighlightFg.
void DrawRecordForm(System& sys);

// Shows the current label: with FileKind 0 makes RecordNumber valid, writes
// the first/last marker, reads the record and sets JustAccessed; with
// FileKind above 0 shows RecordBuffer as it is.
void ShowRecord(System& sys);

// Writes the record count as the status column shows it: one leading space
// (or minus sign), padded to 20 characters, at row 8, column 61.
void ShowRecordCount(System& sys);

}  // namespace qs
