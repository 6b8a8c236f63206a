// The setup menu: the Lines screen, the spacing, bulk-mail and laser
// printer switches, the return-address and message screens, help.
#include <optional>

#include "console/key_menu.h"
#include "printing/form_properties.h"
#include "printing/form_status.h"
#include "printing/print_menu.h"
#include "printing/screen_helpers.h"
#include "printing/setup_screens.h"

namespace qs {
namespace {

void PutValue(PrintProgram& prog, int col, const char* word) {
  prog.con().Put(kStatusSwitchRow, col, word, prog.cs().NormalFg);
}

void ToggleSpacing(PrintProgram& prog) {
  int16_t& v = prog.settings.LineSpacing;
  if (v == 1) {
    v = 2;
    PutValue(prog, kSpacingValueCol, "DOUBLE");
  } else if (v == 2) {
    v = 1;
    PutValue(prog, kSpacingValueCol, "SINGLE");
  }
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

// R and M open their screens on any form, their keys drawn only where the
// form takes what they set; only printing ignores a return address or
// message the form does not take.
Menu<MenuNext> SetupMenu(PrintProgram& prog) {
  const auto screen = [&prog](void (*run)(PrintProgram&)) {
    return [&prog, run] {
      run(prog);
      return std::optional(MenuNext::kRedraw);
    };
  };
  const auto waits = [&prog](auto change) {
    return [&prog, change]() -> std::optional<MenuNext> {
      change(prog);
      return std::nullopt;
    };
  };
  const auto form_is = [&prog](bool (*holds)(int)) {
    return [&prog, holds] { return holds(prog.settings.FormNumber); };
  };
  return {
      {.key = "L",
       .box = {21, 1, 1, "L"},
       .caption = {{{21, 7, "Lines"}}},
       .guard = [&prog] { return !IsListing(prog.settings.FormNumber); },
       .shown_when_offered = true,
       .action = screen(LinesScreen)},
      {.key = "S",
       .box = {21, 15, 1, "S"},
       .caption = {{{21, 21, "Spacing"}}},
       .action = waits(ToggleSpacing)},
      {.key = "B",
       .box = {21, 33, 1, "B"},
       .caption = {{{21, 39, "Bulk"}}},
       .action = waits([](PrintProgram& p) { Toggle(p, p.settings.BulkMode, kBulkValueCol); })},
      {.key = "P",
       .box = {21, 48, 1, "P"},
       .caption = {{{21, 54, "Printer control"}}},
       .guard = form_is(HasLaserSwitch),
       .shown_when_offered = true,
       .action = waits(
           [](PrintProgram& p) { Toggle(p, p.settings.LaserPrinter, kLaserValueCol); })},
      {.key = "R",
       .box = {24, 1, 1, "R"},
       .caption = {{{24, 7, "Return address"}}},
       .shown = form_is(TakesReturnAddress),
       .action = screen(ReturnAddressScreen)},
      {.key = "M",
       .box = {24, 26, 1, "M"},
       .caption = {{{24, 32, "Message"}}},
       .shown = form_is(TakesMessage),
       .action = screen(MessageScreen)},
      PrintHelpEntry(prog, 44),
      {.key = keys::kReturn,
       .box = {24, 59, 6, "Return"},
       .caption = QuitThisMenu(70),
       .action = [&prog] {
         BlankRows(prog.con(), 20, 22);
         return std::optional(MenuNext::kLeave);
       }},
  };
}

// The rows under the menu: rows 20-24 blanked, and before the keys of row
// 24 rows 23-25 up to column 79. Drawing the row-21 keys first and the
// blanking of rows 23-25 between the two rows of keys come out the same,
// since the row-21 boxes reach only rows 20-22.
void Prepare(PrintProgram& prog) {
  BlankRows(prog.con(), 20, 24);
  BlankRows(prog.con(), 23, 25, 1, 79);
}

}  // namespace

void RunSetupMenu(PrintProgram& prog) {
  RunMenuUntilLeft(prog.con(), SetupMenu(prog), [&prog] { Prepare(prog); });
}

}  // namespace qs
