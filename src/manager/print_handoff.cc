#include "manager/print_handoff.h"

#include "console/help_file_setup.h"
#include "console/partner_program.h"
#include "manager/manager_locations.h"
#include "platform/error_trap.h"

namespace qs {

namespace {
}  // namespace

Next HandOverToPrinting(System& sys) {
  // The record screen sorts them in before it acts on P; queued changes
  // would otherwise be lost with this process.
  if (sys.pending.PendingAdds > 0 || sys.pending.PendingDeletes > 0) SortInPending(sys);

  BrowseState& b = sys.browse();
  sys.con.PutBlink(8, 61, "print loading ...   ", sys.cs().HighlightFg);
  sys.con.Present();
  b.ReturningFromPrint = 1;
  sys.CloseAllForHandOver();
  try {
    Guarded(sys.program_trap, loc::kStartPrintProgram,
            [&] { StartPartner(sys, kPrintingProgram); });
  } catch (const RecoverToFileMenu&) {
    // A missing printing program is a file-not-found to the trap, which
    // would leave for the file menu; the user stays with the label instead.
  }
  // Still the label manager: back to the record screen.
  b.ReturningFromPrint = 0;
  sys.help.Open(kHelpFileBaseName);
  Guarded(sys.program_trap, loc::kReopenLabelFile,
          [&] { sys.labels.Open(sys.file().LabelFileName); });
  return Next::kRedisplay;
}

}  // namespace qs
