// The setup menu and the screens reached from it. Each screen changes the
// settings in memory; the message screen writes records 4-6 and the
// return-message screen records 7-8 when they end. All of them return to
// the setup menu, which the caller draws again.
#pragma once
#include "printing/print_program.h"

namespace qs {

// Until Return; rows 20-22 are blank afterwards.
void RunSetupMenu(PrintProgram& prog);

// The Lines screen, then by form the change-of-address entry (25), the
// I.D. mailer entry and return-message screen (30) or the custom form
// entry (32).
void LinesScreen(PrintProgram& prog);
void ReturnAddressScreen(PrintProgram& prog);
void MessageScreen(PrintProgram& prog);
void CustomFormEntry(PrintProgram& prog);
void ChangeOfAddressEntry(PrintProgram& prog);
void IdMailerEntry(PrintProgram& prog);
void ReturnMessageScreen(PrintProgram& prog);

}  // namespace qs
