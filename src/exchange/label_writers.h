// Labels out to other programs, in UTF-8: a CSV row (RFC 4180, CR LF line
// ends, fields trimmed of their padding, quoted where needed) under a
// header row whose names the CSV import reads back, and a vCard 4.0 card
// (N and FN from the sort line and the name line, ADR, TEL, NOTE,
// CATEGORIES from the keywords; the action date and the three address
// lines as they stand as extension properties).
#pragma once
#include <string>

#include "labeldata/label_record.h"

namespace qs {

std::string CsvHeaderRow();
std::string LabelToCsvRow(const LabelRecord& label);
std::string LabelToVcard(const LabelRecord& label);

// A label field (1-15) as UTF-8 without its padding; the empty action
// date gives "".
std::string FieldText(const LabelRecord& label, int field);

}  // namespace qs
