#include "printing/print_menu.h"

#include <array>
#include <string>

#include "console/help_viewer.h"
#include "platform/error_trap.h"
#include "printing/form_properties.h"
#include "printing/form_status.h"
#include "printing/menu_keys.h"
#include "printing/print_locations.h"
#include "printing/print_selection.h"
#include "printing/screen_helpers.h"
#include "printing/settings_records.h"
#include "printing/setup_screens.h"

namespace qs {
namespace {

// The help file lives in the current directory.
constexpr const char* kHelpFileName = "LKSHELPF.TTT";
constexpr int kStatusMessageRow = 8, kStatusMessageCol = 61;

// A count as the system writes numbers: a leading space for a value that is
// not negative, then the digits.
std::string NumberText(long v) { return (v >= 0 ? " " : "") + std::to_string(v); }

MenuStep StepForm(PrintProgram& prog) {
  int16_t& form = prog.settings.FormNumber;
  if (MenuKeyOf(prog.cs()) == kLeftArrowKey)
    form = static_cast<int16_t>(form <= 1 ? kFormCount : form - 1);
  else
    form = static_cast<int16_t>(form >= kFormCount ? 1 : form + 1);
  ShowFormStatus(prog);
  prog.con().Put(17, 8, prog.FormDescription.substr(0, kFormNameLength),
                 prog.cs().NormalFg);
  return MenuStep::kWait;
}

MenuStep Setup(PrintProgram& prog) {
  ShowFormStatus(prog);
  RunSetupMenu(prog);
  ShowFormStatus(prog);
  return MenuStep::kRedraw;
}

MenuStep Print(PrintProgram& prog) {
  ShowFormStatus(prog);
  PrintSelectionMenu(prog);
  BlankRows(prog.con(), 20, 22, 61, 20);
  return MenuStep::kRedraw;
}

MenuStep Help(PrintProgram& prog) {
  prog.cs().ContextSection = kPrintHelpSection;
  ViewHelp(prog.sys);
  return MenuStep::kWait;
}

MenuStep Leave(PrintProgram&) { return MenuStep::kLeave; }

const std::string kArrows = {static_cast<char>(27), ' ', static_cast<char>(26)};

const std::array<MenuKey, 5> kPrintMenu = {{
    {24, 1, 3, kArrows.c_str(), 9, "Form", false, {kLeftArrowKey, kRightArrowKey}, nullptr,
     false, StepForm},
    {24, 18, 1, "S", 24, "Setup", false, {'S', 0}, nullptr, false, Setup},
    {24, 34, 1, "P", 40, "Print", false, {'P', 0}, nullptr, false, Print},
    {24, 50, 1, "H", 56, "Help", false, {'H', 0}, nullptr, false, Help},
    {24, 63, 6, "Return", 74, "Quit this menu", true, {kReturnKey, 0}, nullptr, false, Leave},
}};

void LeavePrintProgram(PrintProgram& prog) {
  ConsoleState& cs = prog.cs();
  BlankRows(prog.con(), 16, 19);
  WriteSettingsRecords(prog, 1, 3);
  prog.con().PutBlink(kStatusMessageRow, kStatusMessageCol, "print unloading ... ",
                      cs.HighlightFg);
  prog.con().Present();
  // The label manager's index maintenance must not run in bulk mode.
  prog.sys.browse().BulkMode = 0;
}

}  // namespace

void PrintProgramStartUp(PrintProgram& prog) {
  System& sys = prog.sys;
  ConsoleState& cs = prog.cs();
  std::string count = NumberText(sys.file().RecordCount);
  count.resize(20, ' ');
  prog.con().Put(kStatusMessageRow, kStatusMessageCol, count, cs.HighlightFg);

  sys.labels.Close();
  Guarded(sys.program_trap, loc::kPrintOpenLabelFile,
          [&] { sys.labels.Open(sys.file().LabelFileName); });
  sys.help.Close();
  sys.help.Open(kHelpFileName);
  prog.settings = ReadSettingsRecords(prog);

  BlankRows(prog.con(), 15, 17, 61, 20);
  ShowFormStatus(prog);
}

void RunPrintMenu(PrintProgram& prog) {
  RunMenu(prog, kPrintMenu, nullptr);
  LeavePrintProgram(prog);
}

}  // namespace qs
