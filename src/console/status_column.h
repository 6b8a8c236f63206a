// The status column right of the record form (columns 61-80): today's
// date, the file name, the last edit date and the record count on rows 2,
// 4, 6 and 8, and the blinking status message on row 8 that names the work
// going on. Both programs show it over the record screen.
#pragma once
#include <cstdint>
#include <string>

#include "console/system.h"

namespace qs {

// Writes rows 2, 4, 6 and 8 of the status column from the label file state.
void WriteStatusColumn(System& sys);

// Writes the record count as the status column shows it: one leading space
// (or minus sign), padded to 20 characters, at row 8, column 61.
void ShowRecordCount(System& sys);

// A status message ("records sorting ....", "record saving ......"): blinking
// at row 8, column 61, and on the terminal at once, so that it stands while
// the work it names runs (the screen is otherwise sent only at a key wait).
void ShowStatusMessage(System& sys, const char* text);

// " 12" for 12, "-3" for -3, padded with spaces to `width`: the sign place
// is a space for positive numbers.
std::string SignedField(int32_t value, size_t width);

}  // namespace qs
