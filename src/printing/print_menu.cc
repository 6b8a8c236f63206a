#include "printing/print_menu.h"

#include <optional>
#include <string>

#include "console/help_file_setup.h"
#include "console/glyphs.h"
#include "console/help_viewer.h"
#include "console/index_healing.h"
#include "console/key_menu.h"
#include "console/status_column.h"
#include "platform/error_trap.h"
#include "printing/form_properties.h"
#include "printing/form_status.h"
#include "printing/print_locations.h"
#include "printing/print_selection.h"
#include "printing/screen_helpers.h"
#include "printing/settings_records.h"
#include "printing/setup_screens.h"

namespace qs {
namespace {

// The help file lives in the current directory.

// The form arrows step through the forms, wrapping from 1 to the last and
// back.
void StepForm(PrintProgram& prog, int step) {
  int16_t& form = prog.settings.FormNumber;
  if (step < 0)
    form = static_cast<int16_t>(form <= 1 ? kFormCount : form - 1);
  else
    form = static_cast<int16_t>(form >= kFormCount ? 1 : form + 1);
  ShowFormStatus(prog);
  prog.con().Put(17, 8, prog.FormDescription.substr(0, kFormNameLength),
                 prog.cs().NormalFg);
}

Menu<MenuNext> PrintMenu(PrintProgram& prog) {
  const auto step = [&prog](int by) {
    return [&prog, by]() -> std::optional<MenuNext> {
      StepForm(prog, by);
      return std::nullopt;
    };
  };
  return {
      {.key = keys::kLeft,
       .box = {24, 1, 3, glyph::kLeftRightKeys},
       .caption = {{{24, 9, "Form"}}},
       .action = step(-1)},
      {.key = keys::kRight, .action = step(+1)},
      {.key = "S",
       .box = {24, 18, 1, "S"},
       .caption = {{{24, 24, "Setup"}}},
       .action = [&prog] {
         ShowFormStatus(prog);
         RunSetupMenu(prog);
         ShowFormStatus(prog);
         return std::optional(MenuNext::kRedraw);
       }},
      {.key = "P",
       .box = {24, 34, 1, "P"},
       .caption = {{{24, 40, "Print"}}},
       .action = [&prog] {
         ShowFormStatus(prog);
         PrintSelectionMenu(prog);
         BlankRows(prog.con(), 20, 22, 61, 20);
         return std::optional(MenuNext::kRedraw);
       }},
      PrintHelpEntry(prog, 50),
      QuitMenuEntry(),
  };
}

// Rows 16-25 of the manager's screen come back; the record form keeps the
// label the print run showed last.
constexpr int kFirstMenuRow = 16;

void LeavePrintProgram(PrintProgram& prog) {
  Screen& screen = prog.con().screen();
  for (int row = kFirstMenuRow; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col)
      screen.at(row, col) = prog.left_by_manager.at(row, col);
  WriteSettingsRecords(prog, 1, 3);
  ShowStatusMessage(prog.sys, "print unloading ... ");
  // The label manager's index maintenance must not run in bulk mode.
  prog.sys.browse().BulkMode = 0;
}

}  // namespace

void PrintProgramStartUp(PrintProgram& prog) {
  System& sys = prog.sys;
  sys.labels.Close();
  Guarded(sys.program_trap, loc::kPrintOpenLabelFile,
          [&] { sys.labels.Open(sys.file().LabelFileName); });
  // The label manager hands over with its changes sorted in and the
  // header in its state; a merge it went on after a failure in leaves the
  // unsorted mark, and the indexes are then made again before anything is
  // printed from them (the printing program changes the file too: its
  // settings records).
  if (sys.labels.IsOpen()) {
    LabelFileState on_disk = sys.file();
    sys.labels.ReadHeader(on_disk);
    if (sys.labels.unsorted_on_open()) {
      sys.file() = on_disk;
      HealIndexesOnOpen(sys, sys.indexes);
    }
  }
  ShowRecordCount(sys);
  sys.help.Close();
  sys.help.Open(kHelpFileBaseName);
  prog.settings = ReadSettingsRecords(prog);

  // The status column's rows 15-17 (the manager's Continue-search box) are
  // cleared as the manager's own blank cells are, in the normal colours,
  // whatever colour the manager wrote last.
  for (int row = 15; row <= 17; ++row)
    prog.con().Put(row, 61, std::string(20, ' '), prog.cs().NormalFg);
  prog.left_by_manager = prog.con().screen();
  ShowFormStatus(prog);
}

MenuCommand<MenuNext> PrintHelpEntry(PrintProgram& prog, int box_col) {
  return {.key = "H",
          .box = {24, box_col, 1, "H"},
          .caption = {{{24, box_col + 6, "Help"}}},
          .action = [&prog]() -> std::optional<MenuNext> {
            ShowPrintHelp(prog);
            return std::nullopt;
          }};
}

MenuCommand<MenuNext> QuitMenuEntry() {
  return {.key = keys::kReturn,
          .box = {24, 63, 6, "Return"},
          .caption = QuitThisMenu(74),
          .action = [] { return std::optional(MenuNext::kLeave); }};
}

void ShowPrintHelp(PrintProgram& prog) {
  prog.cs().ContextSection = kPrintHelpSection;
  ViewHelp(prog.sys);
}

void RunPrintMenu(PrintProgram& prog) {
  RunMenuUntilLeft(prog.con(), PrintMenu(prog));
  LeavePrintProgram(prog);
}

}  // namespace qs
