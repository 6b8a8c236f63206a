/*
 * Converts between a two-column screen cell and a number from 0 to 99. EditNumberCell repeats the
 * edit until CellAccepts, which relies on ReadCellNumber, takes the text; it reports only how the
 * edit ended, not the number.
 */
#include "printing/number_cell.h"

#include <cmath>
#include <string>

#include "printing/screen_helpers.h"

namespace qs {

// Reading stops at the first character that does not fit: "5x" gives 5, "x5" gives 0.
int ReadCellNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  double sign = 1;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') sign = -1;
    ++i;
  }
  double value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value * 10 + (text[i] - '0');
  if (i < text.size() && text[i] == '.') {
    double scale = 0.1;
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10)
      value += (text[i] - '0') * scale;
  }
  // nearbyint in the default rounding mode: halves go to the even value.
  return static_cast<int>(std::nearbyint(sign * value));
}

bool CellAccepts(std::string_view text) {
  if (text.find_first_not_of(' ') == std::string_view::npos) return true;
  // In a two-character cell only "-1" to "-9" are refused; text without a number reads 0 and
  // passes.
  const int v = ReadCellNumber(text);
  return v >= 0 && v <= 99;
}

bool EditNumberCell(Console& con, int row, int col) {
  for (;;) {
    EditSingleField(con, row, col, col + 1);
    if (CellAccepts(con.Read(row, col, 2))) return con.st().EscapePressed == 1;
    con.PutReverse(row, col, "  ", con.st().NormalFg);
  }
}

std::string CellDigits(int value, bool zero_shows) {
  if (value < 0 || (value == 0 && !zero_shows)) return "  ";
  // A value of 7 gives one character, not two.
  return std::to_string(value).substr(0, 2);
}

}  // namespace qs
