#include "printing/print_selection.h"

#include <array>
#include <string>

#include "console/help_viewer.h"
#include "printing/label_source.h"
#include "printing/menu_keys.h"
#include "printing/print_menu.h"
#include "printing/print_run.h"
#include "printing/screen_helpers.h"

namespace qs {
namespace {

constexpr int kWarningRow = 21;

MenuStep ScreenLabel(PrintProgram& prog) {
  // Only a label the label manager showed can be printed.
  if (prog.sys.browse().RecordShown != 1) return MenuStep::kWait;
  PrintLabels(prog, kScreenScope);
  return MenuStep::kRedraw;
}

MenuStep Group(PrintProgram& prog) {
  SearchGroup& g = prog.sys.browse().group;
  if (g.GroupStart == 0) {
    Console& con = prog.con();
    const int fg = prog.cs().HighlightFg;
    con.Put(kWarningRow, 1, "    return to main menu and use search to select a group    ", fg);
    con.PutBlink(kWarningRow, 1, ">>>", fg);
    con.PutBlink(kWarningRow, 58, "<<<", fg);
    return MenuStep::kWait;
  }
  g.ContinueSearch = 1;
  g.LastHit = g.GroupStart;
  PrintLabels(prog, kGroupScope);
  g.ContinueSearch = 0;
  return MenuStep::kRedraw;
}

MenuStep All(PrintProgram& prog) {
  PrintLabels(prog, kAllScope);
  return MenuStep::kRedraw;
}

MenuStep Help(PrintProgram& prog) {
  prog.cs().ContextSection = kPrintHelpSection;
  ViewHelp(prog.sys);
  return MenuStep::kWait;
}

MenuStep Leave(PrintProgram&) { return MenuStep::kLeave; }

const std::array<MenuKey, 5> kSelectionMenu = {{
    {24, 1, 1, "S", 7, "Screen", false, {'S', 0}, nullptr, false, ScreenLabel},
    {24, 18, 1, "G", 24, "Group", false, {'G', 0}, nullptr, false, Group},
    {24, 34, 1, "A", 40, "All", false, {'A', 0}, nullptr, false, All},
    {24, 48, 1, "H", 54, "Help", false, {'H', 0}, nullptr, false, Help},
    {24, 63, 6, "Return", 74, "Quit this menu", true, {kReturnKey, 0}, nullptr, false, Leave},
}};

}  // namespace

void PrintSelectionMenu(PrintProgram& prog) {
  Console& con = prog.con();
  for (;;) {
    DrawMenuKeys(prog, kSelectionMenu);
    MenuStep step = MenuStep::kWait;
    while (step == MenuStep::kWait) {
      con.GetKey();
      BlankRows(con, kWarningRow, kWarningRow, 1, 60);
      step = AnswerMenuKey(prog, kSelectionMenu);
    }
    if (step == MenuStep::kLeave) return;
  }
}

}  // namespace qs
