// The two-character number cells of the Lines screen and the custom form
// entry: how a cell's text is read as a number and which entries a cell
// accepts.
#pragma once
#include <string>
#include <string_view>

#include "console/console.h"

namespace qs {

// Reads a number as the cells hold it: leading spaces skipped, an optional
// sign, digits and a decimal fraction; anything else ends the number, no
// number gives 0. The value is rounded to a whole number, halves to the
// even neighbour (so "-.5" reads 0 and ".5" 0, "1.5" 2).
int ReadCellNumber(std::string_view text);

// A cell accepts its text when it is all spaces or reads as 0 to 99.
bool CellAccepts(std::string_view text);

// Edits the cell (row, col..col+1) in single-field mode until it accepts
// what it holds; a refused entry is set back to two reverse-video spaces
// and edited again, whatever key ended it. Returns true when the accepted
// edit was ended with Esc.
bool EditNumberCell(Console& con, int row, int col);

// The cell's display of a value: its digits (no sign, no leading space),
// or two spaces for a negative value and, unless `zero_shows`, for 0. A
// value above 99 (only a damaged file holds one) shows its first two
// digits, so nothing is written past the cell.
std::string CellDigits(int value, bool zero_shows);

}  // namespace qs
