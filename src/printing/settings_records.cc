#include "printing/settings_records.h"

#include <array>

#include "platform/error_trap.h"
#include "printing/print_locations.h"

namespace qs {
namespace {

// Record n of the label file; a record the trap gave up reading is left
// as spaces, which read as blank texts and zero-like numbers.
LabelRecord ReadOne(PrintProgram& prog, int n) {
  LabelRecord r;
  r.bytes.fill(' ');
  prog.sys.labels.ReadInto(loc::kSettingsReadBase + n, n, &r);
  return r;
}

}  // namespace

PrintSettings ReadSettingsRecords(PrintProgram& prog) {
  std::array<LabelRecord, 8> records;
  for (int n = 1; n <= 8; ++n) records[n - 1] = ReadOne(prog, n);
  return ReadPrintSettings(records);
}

void WriteSettingsRecords(PrintProgram& prog, int first, int last) {
  // A label file opened for reading keeps the settings it has; changes
  // made on the screens hold for this run of the printing program only.
  if (prog.sys.labels.read_only()) return;
  for (int n = first; n <= last; ++n) {
    LabelRecord r;
    // A record that could not be read is not written back: writing it
    // would put blanks over the label manager's header.
    if (!prog.sys.labels.ReadInto(loc::kSettingsReadBase + n, n, &r)) continue;
    ApplyPrintSettings(prog.settings, n, r);
    prog.sys.labels.Write(loc::kSettingsWriteBase + n, n, r);
  }
}

}  // namespace qs
