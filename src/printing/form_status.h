// The form status rows 16-19: the current form's remarks, its name, the
// spacing, bulk-mail, laser printer, return-address and message switches.
#pragma once
#include "printing/print_program.h"

namespace qs {

// Reads FormDescription for the current FormNumber and redraws rows 16-19
// in HighlightFg. CurrentFg is left at HighlightFg.
void ShowFormStatus(PrintProgram& prog);

// Row 16's remark text of form `form` (80 characters; all spaces when no
// remark applies).
std::string FormRemarks(int form);

// Where the value words of row 18's switches stand; the setup menu
// rewrites just these words.
constexpr int kStatusSwitchRow = 18;
constexpr int kSpacingValueCol = 11;
constexpr int kBulkValueCol = 43;
constexpr int kLaserValueCol = 77;

}  // namespace qs
