// Stand-in for the print-selection menu until the print run is built: P on
// the print menu shows the form status and comes straight back.
#include "printing/print_selection.h"

namespace qs {

void PrintSelectionMenu(PrintProgram&) {}

}  // namespace qs
