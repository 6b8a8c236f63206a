// What the printing program's screens work with beyond the System: the
// print settings held in memory while the program runs (read from records
// 1-8 of the label file at start, written back as each screen or leaving
// requires) and the description of the current form.
#pragma once
#include <string>

#include "console/system.h"
#include "labeldata/print_settings.h"
#include "printing/form_description.h"

namespace qs {

class BulkOrder;

struct PrintProgram {
  explicit PrintProgram(System& s) : sys(s) {}
  System& sys;
  PrintSettings settings;
  // The current form's description, as ShowFormStatus last read it.
  std::string FormDescription = std::string(kFormDescriptionLength, ' ');
  // The bulk-mail sort the print run uses for a group or all labels while
  // BulkMode is on; none: such runs print in the index order.
  BulkOrder* bulk_order = nullptr;
  // The screen the label manager left, as start-up found it once the
  // status column's rows 15-17 were cleared: leaving puts back its rows
  // 16-25, which the print menu drew over, so the manager's record screen
  // returns cell for cell, colours and video included.
  Screen left_by_manager;

  Console& con() { return sys.con; }
  ConsoleState& cs() { return sys.cs(); }
};

}  // namespace qs
