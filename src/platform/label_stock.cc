/*
 * Keeps the table of label sheets and answers from it: a stock by name, the rectangle of one
 * label, the nearest A4 sheet, and lists to print. Measures are turned into points as each row is
 * built, so the geometry works in one unit and only LabelStockTable divides back. The table is
 * built on first use and not changed afterwards, so pointers and references to its rows stay valid
 * until the program ends.
 */
#include "platform/label_stock.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/ascii_case.h"

namespace qs {
namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kPointsPerMm = 72.0 / 25.4;

// Takes inches: label width and height, counts across and down, the first label's left and top,
// then the pitch from one label's corner to the next. For 5160 the width 2.625 becomes 189 points
// and the pitch 2.75 becomes 198, leaving a 9 point gap between columns.
LabelStock Letter(const char* name, const char* what, double w, double h, int across, int down,
                  double left, double top, double px, double py) {
  const double k = kPointsPerInch;
  return {name, what, false, w * k, h * k, across, down, left * k, top * k, px * k, py * k};
}

LabelStock A4(const char* name, const char* what, double w, double h, int across, int down,
              double left, double top, double px, double py) {
  const double k = kPointsPerMm;
  return {name, what, true, w * k, h * k, across, down, left * k, top * k, px * k, py * k};
}

}  // namespace

const std::vector<LabelStock>& LabelStocks() {
  // The makers' published figures (inches for Letter, millimetres for A4);
  // 1.3333 and 3.3333 inch stand for 1-1/3 and 3-1/3 inch.
  static const std::vector<LabelStock> table = {
      Letter("5160", "address, 30 a sheet", 2.625, 1, 3, 10, 0.1875, 0.5, 2.75, 1),
      Letter("5161", "address, 20 a sheet", 4, 1, 2, 10, 0.15625, 0.5, 4.1875, 1),
      Letter("5162", "address, 14 a sheet", 4, 4.0 / 3, 2, 7, 0.15625, 2.5 / 3, 4.1875, 4.0 / 3),
      Letter("5163", "shipping, 10 a sheet", 4, 2, 2, 5, 0.15625, 0.5, 4.1875, 2),
      Letter("5164", "shipping, 6 a sheet", 4, 10.0 / 3, 2, 3, 0.15625, 0.5, 4.1875, 10.0 / 3),
      Letter("5167", "return address, 80 a sheet", 1.75, 0.5, 4, 20, 0.28125, 0.5, 2.0625, 0.5),
      Letter("5196", "square (diskette), 9 a sheet", 2.75, 2.75, 3, 3, 0.125, 0.5, 2.75, 3),
      Letter("5197", "address, 12 a sheet", 4, 1.5, 2, 6, 0.1875, 1, 4.125, 1.5),
      A4("L7160", "address, 21 a sheet", 63.5, 38.1, 3, 7, 7.2, 15.15, 66.04, 38.1),
      A4("L7161", "address, 18 a sheet", 63.5, 46.6, 3, 6, 7.2, 8.7, 66.04, 46.6),
      A4("L7162", "address, 16 a sheet", 99.1, 33.9, 2, 8, 4.65, 12.9, 101.6, 33.9),
      A4("L7163", "address, 14 a sheet", 99.1, 38.1, 2, 7, 4.65, 15.15, 101.6, 38.1),
      A4("L7651", "mini address, 65 a sheet", 38.1, 21.2, 5, 13, 4.75, 10.7, 40.6, 21.2),
  };
  return table;
}

const LabelStock* FindLabelStock(std::string_view name) {
  for (const LabelStock& s : LabelStocks())
    if (SameIgnoringCase(s.name, name)) return &s;
  return nullptr;
}

std::string LabelStockNames() {
  std::string out;
  for (const LabelStock& s : LabelStocks()) out += (out.empty() ? "" : ", ") + s.name;
  return out;
}

SheetRect LabelRect(const LabelStock& s, int position) {
  // Positions count from 1, and the caller keeps them within labels(). On 5160, position 5 gives k
  // = 4, so column 1 and row 1: the corner is 13.5 + 198 = 211.5 points from the left and 36 + 72
  // = 108 from the top.
  const int k = position - 1;
  const int column = k % s.across, row = k / s.across;
  return {s.left + column * s.pitch_x, s.top + row * s.pitch_y, s.width, s.height};
}

const LabelStock& OwnStockOn(std::string_view letter_name, bool a4) {
  const LabelStock* own = FindLabelStock(letter_name);
  // A name that is not in the table gives the first row, even when `a4` is set.
  if (!a4 || own == nullptr) return own != nullptr ? *own : LabelStocks().front();
  const LabelStock* best = own;
  double nearest = std::numeric_limits<double>::max();
  for (const LabelStock& s : LabelStocks()) {
    // Only A4 sheets with as many labels across compete, and the closest label size wins. 5161
    // (101.6 x 25.4 mm) gives L7162, about 8.9 mm off, before L7163 at about 12.9. 5167 has 4
    // across, which no A4 row has, so it comes back itself.
    if (!s.a4 || s.across != own->across) continue;
    const double d = std::hypot(s.width - own->width, s.height - own->height);
    if (d < nearest) nearest = d, best = &s;
  }
  return *best;
}

// These are Letter stocks; OwnStockOn finds the counterpart of such a name on A4 paper.
const char* LaserSheetFormStock(int form) {
  switch (form) {
    case 9: return "5161";
    case 10: return "5160";
    case 11: return "5196";
    default: return "";
  }
}

std::string LabelStockTable() {
  std::string out = "stock  paper   label size        labels a sheet\n";
  char size[32], line[128];
  for (const LabelStock& s : LabelStocks()) {
    // Shown in the unit the row was entered in: 5160 reads "2.625 x 1 in", L7160 "63.5 x 38.1 mm".
    if (s.a4)
      std::snprintf(size, sizeof size, "%.1f x %.1f mm", s.width / kPointsPerMm,
                    s.height / kPointsPerMm);
    else
      std::snprintf(size, sizeof size, "%.4g x %.4g in", s.width / kPointsPerInch,
                    s.height / kPointsPerInch);
    // snprintf cuts the text at 127 characters, and the newline comes last, so a much longer
    // description needs a larger `line`.
    std::snprintf(line, sizeof line, "%-6s %-7s %-17s %2d (%d x %d)  %s\n", s.name.c_str(),
                  s.a4 ? "A4" : "Letter", size, s.labels(), s.across, s.down,
                  s.description.c_str());
    out += line;
  }
  return out;
}

}  // namespace qs
