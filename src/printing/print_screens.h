// The printing program's screens as steps of one loop, as in the label
// manager: each runs until it knows where to go next and returns that.
#pragma once
#include "console/system.h"

namespace qs::printing {

enum class Next {
  kPrintMenu,
  kLeave,  // write the settings back and hand over to the label manager
};

// Start-up over the screen the label manager left (print_startup.cc):
// the record count on row 8, the label file and help file opened, the
// print settings read from records 1-8, rows 15-17 of the status column
// blanked. REQUIRES: the handed state taken in.
Next StartPrinting(System& sys);

// The print menu (print_menu.cc).
Next PrintMenu(System& sys);

// Leaving (print_leave.cc): rows 16-19 blanked, records 1-3 written back,
// "print unloading ... ", BulkMode 0, all files closed and the label
// manager started with the shared state. Returns only if the label manager
// could not be started and the trap went on.
Next LeavePrinting(System& sys);

// Runs the printing program from `first` until it hands over or ends;
// returns the exit status.
int RunPrinting(System& sys, Next first);

}  // namespace qs::printing
