// The sheets of label stock that PDF output can place labels on: the
// makers' published geometry of the common laser and inkjet sheets (US
// Letter and A4), each label a die-cut rectangle at its own place on the
// sheet. Look-alike stock of other makers shares the geometry of the
// number it names. Lengths are in points (1/72 inch) from the paper's
// top-left corner.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdf_page_layout.h"

namespace qs {

struct LabelStock {
  std::string name;          // the stock's number: "5160", "L7163"
  std::string description;   // "address, 30 a sheet"
  bool a4 = false;           // A4 paper, else US Letter
  double width = 0, height = 0;        // one label
  int across = 0, down = 0;            // labels a row, rows a sheet
  double left = 0, top = 0;            // paper edge to the first label
  double pitch_x = 0, pitch_y = 0;     // label edge to the next label's
  int labels() const { return across * down; }
  PaperSize paper() const { return a4 ? kA4Paper : kLetterPaper; }
};

// A label's rectangle on its sheet, in points from the top-left corner.
struct SheetRect {
  double x = 0, y = 0, width = 0, height = 0;
};

// Every stock, Letter sheets first, in the order of their numbers.
const std::vector<LabelStock>& LabelStocks();

// The stock named `name`, case ignored; none when the table has no such.
const LabelStock* FindLabelStock(std::string_view name);

// The stock's names joined by ", ", for messages that list them.
std::string LabelStockNames();

// The rectangle of position `position` (1 = top left, then left to right,
// then top to bottom).
SheetRect LabelRect(const LabelStock& stock, int position);

// The stock a form of its own sheet prints on: `letter_name` on US Letter;
// on A4 the A4 stock with the same labels across whose label size is
// closest to it.
const LabelStock& OwnStockOn(std::string_view letter_name, bool a4);

// The Letter stock the laser sheet forms 9, 10 and 11 of the form table
// are made for (5161, 5160, 5196); "" for other forms.
const char* LaserSheetFormStock(int form);

// The lines `lkpt --sheets` prints: a heading, then one line a stock
// (name, paper, label size, labels a sheet, across x down).
std::string LabelStockTable();

}  // namespace qs
