// The printing program's start-up, its print menu and the way out.
//
// main builds the System with the printing program's trap and work buffer,
// takes over the shared state, then:
//   PrintProgram prog(sys);
//   PrintProgramStartUp(prog);
//   RunPrintMenu(prog);
// and afterwards closes all files and starts the label manager.
#pragma once
#include "console/key_menu.h"
#include "printing/print_program.h"

namespace qs {

// Start-up over the screen the label manager left: the record count at row
// 8, column 61 (over "print loading ..."), the label file and the help file
// opened again, the settings read from records 1-8, columns 61-80 of rows
// 15-17 blanked and the form status rows drawn.
void PrintProgramStartUp(PrintProgram& prog);

// The print menu until Return, then the steps of leaving: rows 16-19
// blanked, records 1-3 written from the settings, "print unloading ... "
// at row 8, column 61, and the shared BulkMode set to 0 (the saved setting
// keeps its value). Files are left open for the caller to close.
void RunPrintMenu(PrintProgram& prog);

// The help section of every screen of the printing program.
constexpr int kPrintHelpSection = 7;

// The help viewer at that section (H on the print and setup menus).
void ShowPrintHelp(PrintProgram& prog);

// The H entry of a printing menu's row 24: the box at `box_col`, "Help" six
// columns on, the help viewer at section 7, then the menu waits again.
MenuCommand<MenuNext> PrintHelpEntry(PrintProgram& prog, int box_col);
// The Return entry "Quit this menu" of the print and print-selection menus
// (box at column 63, caption at 74): leaves the menu.
MenuCommand<MenuNext> QuitMenuEntry();

}  // namespace qs
