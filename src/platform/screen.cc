/*
 * Turns the cell array into byte strings for a row, a run of cells or the whole screen.
 */
#include "platform/screen.h"

#include <cstdio>

namespace qs {

std::string Screen::RowText(int row) const { return Text(row, 1, kCols); }

std::string Screen::Text(int row, int col, int width) const {
  std::string out;
  int idx = (row - 1) * kCols + (col - 1);
  // The run is linear and may continue into the next row; row 25, column 79, width 5 starts at
  // index 1998 and yields 2 characters.
  for (int i = 0; i < width && idx + i < kRows * kCols; ++i) {
    if (idx + i < 0) continue;
    out.push_back(static_cast<char>(cells[idx + i].ch));
  }
  return out;
}

std::string Screen::Dump() const {
  std::string out;
  char num[8];
  for (int r = 1; r <= kRows; ++r) {
    std::snprintf(num, sizeof num, "%2d|", r);
    out += num;
    for (char c : RowText(r)) {
      unsigned char u = static_cast<unsigned char>(c);
      out.push_back(u >= 32 && u < 127 ? c : '.');
    }
    out += "|\n";
  }
  return out;
}

}  // namespace qs
