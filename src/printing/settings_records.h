// The print settings records 1-8 of the open label file, read and written
// under the printing program's trap. Every write reads its record first and
// replaces only the bytes the settings own, so the label manager's header
// in record 1 and the unused bytes of every record are kept.
#pragma once
#include "printing/print_program.h"

namespace qs {

// Reads records 1-8 into a fresh PrintSettings.
PrintSettings ReadSettingsRecords(PrintProgram& prog);
// Writes the records first..last (1-8) from prog.settings.
void WriteSettingsRecords(PrintProgram& prog, int first, int last);

}  // namespace qs
