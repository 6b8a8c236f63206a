#include "console/help_file_setup.h"
#include "console/partner_program.h"
#include "platform/error_trap.h"
#include "printing/bulk_mail_order.h"
#include "printing/form_status.h"
#include "printing/print_locations.h"
#include "printing/print_menu.h"
#include "printing/print_screens.h"

namespace qs {

void RunPrinting(PrintProgram& prog) {
  System& sys = prog.sys;
  BulkMailOrder bulk(sys);
  prog.bulk_order = &bulk;
  for (;;) {
    RunPrintMenu(prog);
    sys.CloseAllForHandOver();
    Guarded(sys.program_trap, loc::kStartLabelManager,
            [&] { StartPartner(sys, kManagerProgram); });
    // The start failed and the trap went on: back to the print menu with
    // the files open again.
    sys.help.Open(kHelpFileBaseName);
    Guarded(sys.program_trap, loc::kPrintOpenLabelFile,
            [&] { sys.labels.Open(sys.file().LabelFileName); });
    ShowFormStatus(prog);
  }
}

}  // namespace qs
