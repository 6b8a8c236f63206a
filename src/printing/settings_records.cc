#include "printing/settings_records.h"

#include <array>

#include "platform/error_trap.h"
#include "printing/print_menu_locations.h"

namespace qs {
namespace {

// Record n of the label file; a record the trap gave up reading is left
// as spaces, which read as blank texts and zero-like numbers.
LabelRecord ReadOne(PrintProgram& prog, int n) {
  LabelRecord r;
  r.bytes.fill(' ');
  Guarded(prog.sys.program_trap, loc::kSettingsReadBase + n,
          [&] { prog.sys.labels.raw().Read(n, r.bytes.data()); });
  return r;
}

}  // namespace

PrintSettings ReadSettingsRecords(PrintProgram& prog) {
  std::array<LabelRecord, 8> records;
  for (int n = 1; n <= 8; ++n) records[n - 1] = ReadOne(prog, n);
  return ReadPrintSettings(records);
}

void WriteSettingsRecords(PrintProgram& prog, int first, int last) {
  for (int n = first; n <= last; ++n) {
    LabelRecord r;
    // A record that could not be read is not written back: writing it
    // would put blanks over the label manager's header.
    if (!Guarded(prog.sys.program_trap, loc::kSettingsReadBase + n,
                 [&] { prog.sys.labels.raw().Read(n, r.bytes.data()); }))
      continue;
    ApplyPrintSettings(prog.settings, n, r);
    Guarded(prog.sys.program_trap, loc::kSettingsWriteBase + n,
            [&] { prog.sys.labels.raw().Write(n, r.bytes.data()); });
  }
}

}  // namespace qs
