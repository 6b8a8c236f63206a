#include "printing/print_run_prompts.h"

#include <array>
#include <string>

#include "printing/menu_keys.h"
#include "printing/number_cell.h"
#include "printing/screen_helpers.h"

namespace qs {
namespace {

constexpr int kPromptRow = 24;
constexpr int kCellCol = 3;
constexpr int kCellWidth = 3;
const std::string kBlankCells(kCellWidth, ' ');

// The tables below are drawn only; the prompts read their keys themselves.
MenuStep Drawn(PrintProgram&) { return MenuStep::kWait; }

const std::array<MenuKey, 3> kSideKeys = {{
    {24, 1, 1, "F", 7, "FRONT (address side)", false, {'F', 0}, nullptr, false, Drawn},
    {24, 32, 1, "B", 38, "BACK (message side)", false, {'B', 0}, nullptr, false, Drawn},
    {24, 62, 1, "Q", 68, "Quit this menu", true, {'Q', 0}, nullptr, false, Drawn},
}};

const std::array<MenuKey, 2> kReadyKeys = {{
    {24, 1, 7, "Return", 13, "When printer is ready", false, {kReturnKey, 0}, nullptr, false,
     Drawn},
    {24, 39, 3, "Esc", 47, "Quit this menu", true, {kEscKey, 0}, nullptr, false, Drawn},
}};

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

int AskSide(PrintProgram& prog) {
  DrawMenuKeys(prog, kSideKeys);
  for (;;) {
    prog.con().GetKey();
    switch (MenuKeyOf(prog.cs())) {
      case 'F': return 1;
      case 'B': return 2;
      case 'Q': return 0;
      default: break;
    }
  }
}

bool AskPrinterReady(PrintProgram& prog) {
  DrawMenuKeys(prog, kReadyKeys);
  for (;;) {
    GetKeyAt(prog.con(), kPromptRow, 9);
    const int key = MenuKeyOf(prog.cs());
    if (key == kReturnKey) return true;
    if (key == kEscKey) return false;
  }
}

void DrawPrintingKeyLine(PrintProgram& prog) {
  Console& con = prog.con();
  BlankRows(con, 23, 25, 1, 79);
  con.KeyBox(kPromptRow, 3, 3, "Esc");
  con.Put(kPromptRow, 11, "To interrupt printing", prog.cs().KeyLineFg);
}

}  // namespace qs
