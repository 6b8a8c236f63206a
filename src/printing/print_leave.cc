#include <string>

#include "console/partner_program.h"
#include "platform/error_trap.h"
#include "printing/print_locations.h"
#include "printing/print_screens.h"

namespace qs::printing {

namespace {
// Records 1-3 hold the settings the print menu and setup change; records
// 4-8 are written by their own screens when those end.
constexpr int kLastSettingsRecordWritten = 3;
}  // namespace

Next LeavePrinting(System& sys) {
  const std::string blank80(80, ' ');
  for (int row = 16; row <= 19; ++row) sys.con.Put(row, 1, blank80, sys.cs().NormalFg);

  // Read-replace-write: the bytes the settings do not own (the header's
  // counts in record 1) stay as they are in the file.
  for (int n = 1; n <= kLastSettingsRecordWritten; ++n) {
    LabelRecord record = sys.labels.ReadRecord(n);
    ApplyPrintSettings(sys.settings, n, record);
    sys.labels.WriteRecord(n, record);
  }

  sys.con.PutBlink(8, 61, "print unloading ... ", sys.cs().HighlightFg);
  sys.con.Present();
  // The label manager's index upkeep must not run in bulk mode; the saved
  // setting in record 1 is not affected.
  sys.browse().BulkMode = 0;
  sys.CloseAll();
  Guarded(sys.program_trap, loc::kStartLabelManager,
          [&] { StartPartner(sys, kManagerProgram); });
  // Not reached with the printing trap, which retries until the start
  // succeeds or the user ends the program; a trap that goes on comes back
  // to the print menu with the files open again.
  sys.help.Open("LKSHELPF.TTT");
  Guarded(sys.program_trap, loc::kOpenPrintLabelFile,
          [&] { sys.labels.Open(sys.file().LabelFileName); });
  return Next::kPrintMenu;
}

}  // namespace qs::printing
