/*
 * Draws the key prompts on rows 23-25 around a print job. One function blocks on the keyboard
 * until Return or Esc; the other two only draw and read no key.
 */
#include "console/printer_prompts.h"

#include <string>

#include "platform/terminal.h"

namespace qs {

namespace {
constexpr int kPromptRow = 24;
// The caption stands two columns after an Esc box's right edge.
constexpr int kEscCaptionOffset = 8;
}  // namespace

bool AskPrinterReady(Console& con) {
  ConsoleState& st = con.st();
  con.KeyBox(kPromptRow, 1, 7, "Return");
  con.Put(kPromptRow, 13, "When printer is ready", st.KeyLineFg);
  con.KeyBox(kPromptRow, 39, 3, "Esc");
  con.Put(23, 47, "Quit", st.KeyLineFg);
  con.Put(24, 47, "this", st.KeyLineFg);
  con.Put(25, 47, "menu", st.KeyLineFg);
  for (;;) {
    con.ShowCursorAt(kPromptRow, 9);
    con.GetKey();
    con.HideCursor();
    if (st.KeyText == keys::kReturn) return true;
    if (st.KeyText == keys::kEsc) return false;
  }
}

void DrawInterruptLine(Console& con, int row, int box_col) {
  con.KeyBox(row, box_col, 3, "Esc");
  // With box_col 3 the caption starts at column 11.
  con.Put(row, box_col + kEscCaptionOffset, "To interrupt printing", con.st().KeyLineFg);
}

void ShowPrintingStarted(Console& con, int clear_fg) {
  // Blanks columns 1-79, which takes in the three-row caption AskPrinterReady leaves standing on
  // either answer.
  for (int row = 23; row <= 25; ++row) con.Put(row, 1, std::string(79, ' '), clear_fg);
  DrawInterruptLine(con, kPromptRow, 3);
  con.Present();
}

}  // namespace qs
