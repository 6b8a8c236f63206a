/*
 * Paints fixed cells of the console from the shared label file state. The record count and the
 * status message use the same cell, so the one written last stands there.
 */
#include "console/status_column.h"

#include "console/write_protect.h"

namespace qs {

namespace {
constexpr int kStatusCol = 61;
// "searching records .." is 20 characters long, so a count padded to this width covers all of it.
constexpr int kStatusWidth = 20;
constexpr int kMessageRow = 8;
}  // namespace

std::string SignedField(int32_t value, size_t width) {
  std::string text = value < 0 ? std::to_string(value) : " " + std::to_string(value);
  // A text longer than width is returned whole, never cut: 12 at width 2 stays " 12".
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

void WriteStatusColumn(System& sys) {
  ConsoleState& cs = sys.cs();
  sys.con.Put(2, kStatusCol, sys.fs.Today(), cs.HighlightFg);
  sys.con.Put(4, kStatusCol, sys.file().LabelFileName, cs.NormalFg);
  sys.con.Put(6, kStatusCol, sys.file().LastEditDate, cs.HighlightFg);
  ShowRecordCount(sys);
  if (sys.labels.IsOpen() && sys.labels.read_only())
    sys.con.Put(10, kStatusCol, kReadOnlyNote, cs.HighlightFg);
}

void ShowRecordCount(System& sys) {
  sys.con.Put(kMessageRow, kStatusCol, SignedField(sys.file().RecordCount, kStatusWidth),
              sys.cs().HighlightFg);
}

void ShowStatusMessage(System& sys, const char* text) {
  sys.con.PutBlink(kMessageRow, kStatusCol, text, sys.cs().HighlightFg);
  sys.con.Present();
}

}  // namespace qs
