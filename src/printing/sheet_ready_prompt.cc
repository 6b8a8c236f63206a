/*
 * Asks whether the printer is ready and lets the start label and the outlines be changed first.
 * AskSheetReady builds its menu anew on each pass, because the captions are made from the current
 * SheetChoices. AskStartPosition borrows the same rows for its number, and the loop blanks them
 * when it comes back. Changes go straight into the caller's SheetChoices and stay there even when
 * the prompt is then left with Esc.
 */
#include "printing/sheet_ready_prompt.h"

#include <string>

#include "console/key_menu.h"
#include "platform/terminal.h"
#include "printing/number_cell.h"
#include "printing/screen_helpers.h"

namespace qs {
namespace {

constexpr int kPromptRow = 24;
constexpr int kCellCol = 3;
constexpr int kCellWidth = 2;

enum class Ready { kPrint, kQuit, kStart, kOutlines };

Menu<Ready> ReadyMenu(const SheetChoices& c, bool outlines) {
  Menu<Ready> menu = {
      MenuCommand<Ready>{.key = keys::kReturn,
                         .box = {24, 1, 7, "Return"},
                         .caption = {{{24, 13, "When printer is ready"}}},
                         .action = [] { return std::optional(Ready::kPrint); }},
      {.key = keys::kEsc,
       .box = {24, 39, 3, "Esc"},
       .caption = {{{23, 47, "Quit"}, {24, 47, "this"}, {25, 47, "menu"}}},
       .action = [] { return std::optional(Ready::kQuit); }},
      {.key = "N",
       .box = {24, 53, 1, "N"},
       .caption = {{{23, 59, "Start at"}, {24, 59, "label"}, {25, 59, std::to_string(c.start)}}},
       .action = [] { return std::optional(Ready::kStart); }},
  };
  if (outlines)
    menu.push_back({.key = "O",
                    .box = {24, 68, 1, "O"},
                    .caption = {{{23, 74, "Out-"}, {24, 74, "lines"}, {25, 74, c.outlines ? "on" : "off"}}},
                    .action = [] { return std::optional(Ready::kOutlines); }});
  return menu;
}

}  // namespace

int AskStartPosition(PrintProgram& prog, int labels, int current) {
  Console& con = prog.con();
  const ConsoleState& cs = prog.cs();
  const std::string blank(kCellWidth, ' ');
  BlankRows(con, 23, 25);
  con.KeyBox(kPromptRow, 1, kCellWidth, "");
  con.PutReverse(kPromptRow, kCellCol, blank, cs.NormalFg);
  con.Put(kPromptRow, 8,
          "Start at which label of the sheet (1 to " + std::to_string(labels) + ")?",
          cs.KeyLineFg);
  for (;;) {
    // The last column is inclusive: 3 + 2 - 1 = 4, so at most two digits can be typed.
    EditSingleField(con, kPromptRow, kCellCol, kCellCol + kCellWidth - 1);
    const std::string text = con.Read(kPromptRow, kCellCol, kCellWidth);
    // Only the text in the cell counts, not the key that ended the edit. This test comes before
    // the number is read, so a blank is never taken as a bad number.
    if (text == blank) return current;
    // On a sheet of 30 labels, 30 is taken, while 0 and 31 blank the cell and ask again.
    if (const int n = ReadCellNumber(text); n >= 1 && n <= labels) return n;
    con.PutReverse(kPromptRow, kCellCol, blank, cs.NormalFg);
  }
}

bool AskSheetReady(PrintProgram& prog, int labels, bool outlines, SheetChoices& c) {
  Console& con = prog.con();
  for (;;) {
    BlankRows(con, 23, 25);
    switch (RunMenu(con, ReadyMenu(c, outlines), MenuCursor{kPromptRow, 9})) {
      case Ready::kPrint: return true;
      case Ready::kQuit: return false;
      case Ready::kStart: c.start = AskStartPosition(prog, labels, c.start); break;
      case Ready::kOutlines: c.outlines = !c.outlines; break;
    }
  }
}

}  // namespace qs
