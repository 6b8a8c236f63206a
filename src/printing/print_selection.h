// The print-selection menu, entered with P on the print menu after
// ShowFormStatus. It returns to the print menu, which then blanks columns
// 61-80 of rows 20-22 and draws its prompt lines again.
#pragma once
#include "printing/print_program.h"

namespace qs {

void PrintSelectionMenu(PrintProgram& prog);

}  // namespace qs
