// The setup menu: the Lines screen, the spacing, bulk-mail and laser
// printer switches, the return-address and message screens, help.
#include <array>

#include "console/help_viewer.h"
#include "printing/form_properties.h"
#include "printing/form_status.h"
#include "printing/menu_keys.h"
#include "printing/print_menu.h"
#include "printing/screen_helpers.h"
#include "printing/setup_screens.h"

namespace qs {
namespace {

bool HasLines(const PrintProgram& p) { return !IsListing(p.settings.FormNumber); }
bool HasLaser(const PrintProgram& p) { return HasLaserSwitch(p.settings.FormNumber); }
bool HasReturnAddress(const PrintProgram& p) {
  return TakesReturnAddress(p.settings.FormNumber);
}
bool HasMessage(const PrintProgram& p) { return TakesMessage(p.settings.FormNumber); }

void PutValue(PrintProgram& prog, int col, const char* word) {
  prog.con().Put(kStatusSwitchRow, col, word, prog.cs().NormalFg);
}

MenuStep Lines(PrintProgram& prog) {
  LinesScreen(prog);
  return MenuStep::kRedraw;
}

MenuStep ToggleSpacing(PrintProgram& prog) {
  int16_t& v = prog.settings.LineSpacing;
  if (v == 1) {
    v = 2;
    PutValue(prog, kSpacingValueCol, "DOUBLE");
  } else if (v == 2) {
    v = 1;
    PutValue(prog, kSpacingValueCol, "SINGLE");
  }
  return MenuStep::kWait;
}

// A 0/1 switch of row 18: 0 becomes 1 ("YES"), 1 becomes 0 ("NO ").
void Toggle(PrintProgram& prog, int16_t& v, int col) {
  if (v == 0) {
    v = 1;
    PutValue(prog, col, "YES");
  } else if (v == 1) {
    v = 0;
    PutValue(prog, col, "NO ");
  }
}

MenuStep ToggleBulk(PrintProgram& prog) {
  Toggle(prog, prog.settings.BulkMode, kBulkValueCol);
  return MenuStep::kWait;
}

MenuStep ToggleLaser(PrintProgram& prog) {
  Toggle(prog, prog.settings.LaserPrinter, kLaserValueCol);
  return MenuStep::kWait;
}

MenuStep ReturnAddress(PrintProgram& prog) {
  ReturnAddressScreen(prog);
  return MenuStep::kRedraw;
}

MenuStep Message(PrintProgram& prog) {
  MessageScreen(prog);
  return MenuStep::kRedraw;
}

MenuStep Help(PrintProgram& prog) {
  prog.cs().ContextSection = kPrintHelpSection;
  ViewHelp(prog.sys);
  return MenuStep::kWait;
}

MenuStep Leave(PrintProgram& prog) {
  BlankRows(prog.con(), 20, 22);
  return MenuStep::kLeave;
}

// R and M open their screens on any form; only printing ignores a return
// address or message the form does not take.
const std::array<MenuKey, 8> kSetupMenu = {{
    {21, 1, 1, "L", 7, "Lines", false, {'L', 0}, HasLines, false, Lines},
    {21, 15, 1, "S", 21, "Spacing", false, {'S', 0}, nullptr, false, ToggleSpacing},
    {21, 33, 1, "B", 39, "Bulk", false, {'B', 0}, nullptr, false, ToggleBulk},
    {21, 48, 1, "P", 54, "Printer control", false, {'P', 0}, HasLaser, false, ToggleLaser},
    {24, 1, 1, "R", 7, "Return address", false, {'R', 0}, HasReturnAddress, true,
     ReturnAddress},
    {24, 26, 1, "M", 32, "Message", false, {'M', 0}, HasMessage, true, Message},
    {24, 44, 1, "H", 50, "Help", false, {'H', 0}, nullptr, false, Help},
    {24, 59, 6, "Return", 70, "Quit this menu", true, {kReturnKey, 0}, nullptr, false, Leave},
}};

// The rows under the menu: rows 20-24 blanked, and before the keys of row
// 24 rows 23-25 up to column 79. Drawing the row-21 keys first and the
// blanking of rows 23-25 between the two rows of keys come out the same,
// since the row-21 boxes reach only rows 20-22.
void Prepare(PrintProgram& prog) {
  BlankRows(prog.con(), 20, 24);
  BlankRows(prog.con(), 23, 25, 1, 79);
}

}  // namespace

void RunSetupMenu(PrintProgram& prog) { RunMenu(prog, kSetupMenu, Prepare); }

}  // namespace qs
