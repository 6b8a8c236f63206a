// The printer prompts of both programs: the printer-ready question before a
// print job and the "interrupt printing" key line that stands while one
// runs. (The pause that Esc brings up between two units of output is
// PrintPause, printer_pause.h.)
#pragma once
#include "console/console.h"

namespace qs {

// Rows 23-25: Return "When printer is ready", Esc "Quit this menu"; waits
// with the cursor beside the Return box. True for Return, false for Esc.
bool AskPrinterReady(Console& con);

// The Esc box at (row, box_col) and "To interrupt printing" after it.
void DrawInterruptLine(Console& con, int row, int box_col);

// Rows 23-25 cleared in `clear_fg`, the interrupt line at row 24 from column
// 3, and the screen sent at once: it stands while the job prints.
void ShowPrintingStarted(Console& con, int clear_fg);

}  // namespace qs
