// The printed bytes of one row of labels, as the print run sends them: the
// return-address block, the change-of-address card or the message block
// that the form and side take, then the address block with its double
// spacing and the blank lines that keep the distance from row to row.
// Lines end with CR LF; a blank line is ten spaces and CR LF.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "labeldata/label_record.h"
#include "labeldata/print_settings.h"
#include "printing/print_geometry.h"

namespace qs {

// The row buffer: the lines of up to 4 labels side by side.
struct LabelRow {
  std::array<std::vector<std::string>, kMaxAcross> lines;
  int labels = 0;           // positions 1..labels are filled
  LabelRecord first_label;  // the label at position 1, on the I.D. mailer (its I.D. area's)
};

// Composes `r` into position `position` (1-4) of the row: a listing entry
// on forms 33 and 34, otherwise the label's lines.
void ComposeIntoRow(LabelRow& row, int position, const LabelRecord& r, const PrintSettings& s,
                    const PrintGeometry& g);

void AppendLine(std::string& out, std::string_view text);
// n blank lines; none when n is 0 or less.
void AppendBlankLines(std::string& out, int n);

// Appends the row's bytes for `side` (1, or 2 on the back of forms 25-27).
// `sheet_full`: the row is the last one of a sheet, which ends with a form
// feed instead of the blank lines after the label.
void AppendRow(std::string& out, const LabelRow& row, const PrintSettings& s,
               const PrintGeometry& g, int side, bool sheet_full);

}  // namespace qs
