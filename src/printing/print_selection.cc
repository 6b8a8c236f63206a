/*
 * Runs the menu that chooses which labels to print: the one on the screen, the search group or all
 * of them. Each choice hands its scope to PrintLabels and then asks for a redraw, since the run's
 * prompts use row 24 too. An action that returns nothing leaves the menu waiting as drawn.
 */
#include "printing/print_selection.h"

#include <string>

#include "console/help_viewer.h"
#include "printing/label_source.h"
#include "console/key_menu.h"
#include "labeldata/group_cursor.h"
#include "printing/print_menu.h"
#include "printing/print_run.h"
#include "printing/screen_helpers.h"

namespace qs {
namespace {

constexpr int kWarningRow = 21;

// G with no search group: the warning between ">>>" and "<<<" on row 21.
void WarnNoGroup(PrintProgram& prog) {
  Console& con = prog.con();
  const int fg = prog.cs().HighlightFg;
  // The text is 60 columns wide, so the blinking "<<<" at 58 ends at column 60, the last one the
  // menu loop blanks.
  con.Put(kWarningRow, 1, "    return to main menu and use search to select a group    ", fg);
  con.PutBlink(kWarningRow, 1, ">>>", fg);
  con.PutBlink(kWarningRow, 58, "<<<", fg);
}

void PrintGroup(PrintProgram& prog) {
  GroupCursor cursor(prog.sys.indexes, prog.sys.browse());
  // Must come before PrintLabels, which expects a group's search state to be set at GroupStart
  // already.
  cursor.Rewind();
  PrintLabels(prog, kGroupScope);
  cursor.Stop();
}

Menu<MenuNext> SelectionMenu(PrintProgram& prog) {
  const auto print = [&prog](int scope) {
    // The scope is copied, because this inner lambda outlives the call that received it.
    return [&prog, scope] {
      PrintLabels(prog, scope);
      return std::optional(MenuNext::kRedraw);
    };
  };
  return {
      // Only a label the label manager showed can be printed.
      MenuCommand<MenuNext>{.key = "S",
                            .box = {24, 1, 1, "S"},
                            .caption = {{{24, 7, "Screen"}}},
                            .guard = [&prog] { return prog.sys.browse().RecordShown == 1; },
                            .action = print(kScreenScope)},
      {.key = "G",
       .box = {24, 18, 1, "G"},
       .caption = {{{24, 24, "Group"}}},
       .action = [&prog]() -> std::optional<MenuNext> {
         // Tested at the key press, not when the menu is built; 0 means no group.
         if (prog.sys.browse().group.GroupStart == 0) {
           WarnNoGroup(prog);
           return std::nullopt;
         }
         PrintGroup(prog);
         return MenuNext::kRedraw;
       }},
      {.key = "A", .box = {24, 34, 1, "A"}, .caption = {{{24, 40, "All"}}}, .action = print(kAllScope)},
      PrintHelpEntry(prog, 48),
      QuitMenuEntry(),
  };
}

}  // namespace

void PrintSelectionMenu(PrintProgram& prog) {
  Console& con = prog.con();
  const Menu<MenuNext> menu = SelectionMenu(prog);
  for (;;) {
    DrawMenu(con, menu);
    std::optional<MenuNext> next;
    while (!next) {
      con.GetKey();
      // Row 21 (the no-group warning) is blanked after every key.
      BlankRows(con, kWarningRow, kWarningRow, 1, 60);
      // Dispatched after the blanking, so a warning this key raises stays until the next one.
      next = DispatchKey(con.st(), menu);
    }
    if (*next == MenuNext::kLeave) return;
  }
}

}  // namespace qs
