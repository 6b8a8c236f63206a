// Small drawing steps the printing program's screens share.
#pragma once
#include <array>
#include <string>

#include "console/console.h"
#include "console/key_menu.h"
#include "console/screen_window.h"

namespace qs {

// Blanks `width` cells from column `col` of rows first..last in the
// current colours.
inline void BlankRows(Console& con, int first, int last, int col = 1, int width = 80) {
  for (int row = first; row <= last; ++row)
    con.Put(row, col, std::string(static_cast<size_t>(width), ' '), con.st().CurrentFg);
}

// GetKey with the cursor shown at (row, col); hidden at row 1, column 1
// afterwards.
inline void GetKeyAt(Console& con, int row, int col) {
  con.ShowCursorAt(row, col);
  con.GetKey();
  con.HideCursor();
}

// "Quit this menu" one word a row on rows 23-25 from column `col`: the
// caption of the menus' Return box on row 24.
std::array<MenuText, 3> QuitThisMenu(int col);

enum class Answer { kYes, kNo, kEsc };

// The Y/N answer cell at (row, col): waits with the cursor on it for Y, N
// or a space (no), each shown in the cell as typed, or Esc, which leaves the
// cell as it stands.
Answer AskYesNo(Console& con, int row, int col);

// The key box the entry screens share on row 24: "Esc", "When finished".
inline void DrawEscWhenFinished(Console& con) {
  con.KeyBox(24, 1, 3, "Esc");
  con.Put(24, 9, "When finished", con.st().KeyLineFg);
}

inline void SetWindowRect(ConsoleState& cs, int top, int left, int bottom, int right) {
  cs.WindowTop = static_cast<int16_t>(top);
  cs.WindowLeft = static_cast<int16_t>(left);
  cs.WindowBottom = static_cast<int16_t>(bottom);
  cs.WindowRight = static_cast<int16_t>(right);
}

// A window over the rectangle: the save buffer set up for the whole screen,
// the rectangle saved and framed with a double line.
inline void OpenFramedWindow(Console& con, int top, int left, int bottom, int right) {
  ConsoleState& cs = con.st();
  SetWindowRect(cs, top, left, bottom, right);
  cs.WindowMode = kWindowSetUp;
  cs.WindowArg = kWindowStandardBytes;
  con.SaveScreenArea();
  cs.WindowMode = kWindowSave;
  cs.WindowArg = kFrameDouble;
  con.SaveScreenArea();
}

inline void RestoreWindow(Console& con, int top, int left, int bottom, int right) {
  ConsoleState& cs = con.st();
  SetWindowRect(cs, top, left, bottom, right);
  cs.WindowMode = kWindowRestore;
  con.SaveScreenArea();
}

// The line editor over the area from its top-left cell, in single-field
// mode or not, with no form, date or capitals mode.
inline void EditArea(Console& con, int first_row, int last_row, int first_col, int last_col,
                     bool single) {
  ConsoleState& cs = con.st();
  cs.EditFirstRow = cs.EditRow = static_cast<int16_t>(first_row);
  cs.EditLastRow = static_cast<int16_t>(last_row);
  cs.EditFirstCol = cs.EditCol = static_cast<int16_t>(first_col);
  cs.EditLastCol = static_cast<int16_t>(last_col);
  cs.EditSingle = single ? 1 : 0;
  cs.EditForm = 0;
  cs.EditDate = 0;
  cs.EditUpper = 0;
  cs.EscapePressed = 0;
  con.EditLine();
}

// Edits the area in free-area mode (Esc ends it).
inline void EditFreeArea(Console& con, int first_row, int last_row, int first_col,
                         int last_col) {
  EditArea(con, first_row, last_row, first_col, last_col, false);
}

// Edits one row from first_col to last_col in single-field mode (Return or
// Esc ends it; EscapePressed tells which).
inline void EditSingleField(Console& con, int row, int first_col, int last_col) {
  EditArea(con, row, row, first_col, last_col, true);
}

}  // namespace qs
