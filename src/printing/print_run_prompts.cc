#include "printing/print_run_prompts.h"

#include <string>

#include "console/key_menu.h"
#include "printing/number_cell.h"
#include "printing/screen_helpers.h"

namespace qs {
namespace {

constexpr int kPromptRow = 24;
constexpr int kCellCol = 3;
constexpr int kCellWidth = 3;
const std::string kBlankCells(kCellWidth, ' ');

// The side and ready prompts: drawn from their tables, answered by their
// keys (F, B, Q; Return, Esc), every other key ignored.
Menu<int> SideMenu() {
  return {
      MenuCommand<int>{.key = "F",
                       .box = {24, 1, 1, "F"},
                       .caption = {{{24, 7, "FRONT (address side)"}}},
                       .action = [] { return std::optional(1); }},
      {.key = "B",
       .box = {24, 32, 1, "B"},
       .caption = {{{24, 38, "BACK (message side)"}}},
       .action = [] { return std::optional(2); }},
      {.key = "Q",
       .box = {24, 62, 1, "Q"},
       .caption = QuitThisMenu(68),
       .action = [] { return std::optional(0); }},
  };
}

}  // namespace

std::optional<Repetitions> AskRepetitions(PrintProgram& prog) {
  Console& con = prog.con();
  const ConsoleState& cs = prog.cs();
  con.KeyBox(kPromptRow, 1, kCellWidth, "");
  con.PutReverse(kPromptRow, kCellCol, kBlankCells, cs.NormalFg);
  con.Put(kPromptRow, 9,
          "Type no. of print repetitions, or S for sample, or just Return to quit",
          cs.KeyLineFg);
  for (;;) {
    // How the editor was left (Return or Esc) makes no difference.
    EditSingleField(con, kPromptRow, kCellCol, kCellCol + kCellWidth - 1);
    const std::string text = con.Read(kPromptRow, kCellCol, kCellWidth);
    if (text == kBlankCells) return std::nullopt;
    if (text[0] == 'S' || text[0] == 's') return Repetitions{1, true};
    // Read as the number cells of the Lines screen read.
    if (const int n = ReadCellNumber(text); n >= 1 && n <= 999) return Repetitions{n, false};
    con.PutReverse(kPromptRow, kCellCol, kBlankCells, cs.NormalFg);
  }
}

int AskSide(PrintProgram& prog) { return RunMenu(prog.con(), SideMenu()); }

}  // namespace qs
