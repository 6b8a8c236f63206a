// Delimited lines for word processors, spreadsheets and databases: every
// field in double quotes (34) with all its characters, blanks included, the
// fields separated by commas (44), the line ended by CR LF (13, 10). Fields
// are written as stored, in the label file's own characters; a field that
// itself holds a double quote is written unchanged, so that line does not
// read back as the same fields.
//   15 fields: 249 field characters + 30 quotes + 14 commas = 293, then CR LF
//   10 fields: 199 field characters + 20 quotes +  9 commas = 228, then CR LF
#pragma once
#include <string>

#include "labeldata/label_record.h"

namespace qs {

constexpr int kDelimitedLineLength15 = 293;  // before the line end
constexpr int kDelimitedLineLength10 = 228;

// The line for `label` with exchange fields 1 to `field_count` (15, or 10
// for spreadsheets), CR LF included.
// REQUIRES: 1 <= field_count <= 15.
std::string DelimitedLine(const LabelRecord& label, int field_count);

}  // namespace qs
