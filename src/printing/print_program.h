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

struct PrintProgram {
  explicit PrintProgram(System& s) : sys(s) {}
  System& sys;
  PrintSettings settings;
  // The current form's description, as ShowFormStatus last read it.
  std::string FormDescription = std::string(kFormDescriptionLength, ' ');

  Console& con() { return sys.con; }
  ConsoleState& cs() { return sys.cs(); }
};

}  // namespace qs
