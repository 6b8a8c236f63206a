/*
 * Opens the label and help files afresh, loads the print settings, then loops between the print
 * menu and the leaving step, each naming the step that follows.
 */
#include <array>
#include <string>

#include "console/record_form.h"
#include "platform/error_trap.h"
#include "printing/print_locations.h"
#include "printing/print_screens.h"

namespace qs::printing {

namespace {
// The help file always lives in the current directory.
constexpr const char* kHelpFileName = "LKSHELPF.TTT";
constexpr int kSettingsRecords = 8;
}  // namespace

Next StartPrinting(System& sys) {
  // Over "print loading ...   ", which the label manager left there.
  ShowRecordCount(sys);

  if (sys.labels.IsOpen()) sys.labels.Close();
  // Only the open is guarded, so a retry doesn't repeat the close.
  Guarded(sys.program_trap, loc::kOpenPrintLabelFile,
          [&] { sys.labels.Open(sys.file().LabelFileName); });
  if (sys.help.IsOpen()) sys.help.Close();
  sys.help.Open(kHelpFileName);

  std::array<LabelRecord, kSettingsRecords> records;
  // Needs the label file open; records count from 1 and slots from 0, so record 8 lands in
  // records[7].
  for (int n = 1; n <= kSettingsRecords; ++n) records[n - 1] = sys.labels.ReadRecord(n);
  sys.settings = ReadPrintSettings(records);

  const std::string blank20(20, ' ');
  for (int row = 15; row <= 17; ++row) sys.con.Put(row, 61, blank20, sys.cs().NormalFg);
  return Next::kPrintMenu;
}

int RunPrinting(System& sys, Next next) {
  // Has no exit of its own: it ends only when a step doesn't return.
  for (;;) {
    switch (next) {
      case Next::kPrintMenu: next = PrintMenu(sys); break;
      case Next::kLeave: next = LeavePrinting(sys); break;
    }
  }
}

}  // namespace qs::printing
