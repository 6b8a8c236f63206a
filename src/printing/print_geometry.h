// The measurements of one print run, worked out at its start from the
// current form's description and the settings at that moment. Margins and
// gaps between labels are counts of spaces; gaps and top lines are counts
// of blank lines, where 0 or less means none.
#pragma once
#include <string>
#include <string_view>

#include "labeldata/print_settings.h"

namespace qs {

// The row buffer holds 4 labels side by side of 10 lines each, or one label
// of 40 lines.
constexpr int kMaxAcross = 4;
constexpr int kMaxLinesSideBySide = 10;
constexpr int kMaxLinesOneAcross = 40;
constexpr int kLabelWidth = 30;

struct PrintGeometry {
  int FormNumber = 1;
  int SingleLines = 0;    // label height single-spaced
  int DoubleLines = 0;    // label height double-spaced
  int LabelLines = 0;     // lines composed for each label in this run
  int TopLines = 0;       // blank lines before each row of labels
  int Across = 1;         // labels side by side, 1-4
  int GapWidth = 0;       // spaces between labels side by side
  int ReturnMargin = 0;   // spaces before each return-address line
  int ReturnGap = 0;      // blank lines after the return-address block
  int MessageMargin = 0;  // spaces before message and card lines
  int MessageGap = 0;     // blank lines after the message block or card
  int AddressMargin = 0;  // spaces before each address line
  int LabelGap = 0;       // blank lines after a label
  int RowsPerSheet = 0;   // label rows a sheet, entries a listing page
  // Labels placed each on its own label of a sheet: no line is cut to the
  // width of the form's columns.
  bool WholeLines = false;
  bool operator==(const PrintGeometry&) const = default;
};

// The most lines one label may have with `across` labels side by side.
inline int MaxLabelLines(int across) {
  return across > 1 ? kMaxLinesSideBySide : kMaxLinesOneAcross;
}

// Works out the run's measurements for settings.FormNumber from its
// 80-character description. Always within the row buffer: Across is kept
// to 1-4 and LabelLines to 0-MaxLabelLines(Across), whatever the help file
// or the custom form's settings hold; margins below 0 count as none. On the
// custom form an item line above that limit is simply not printed, and the
// label still advances FormLines lines (LabelGap makes up the difference).
PrintGeometry ComputePrintGeometry(std::string_view form_description, const PrintSettings& s);

// n spaces; none when n is 0 or less.
inline std::string Spaces(int n) { return n > 0 ? std::string(n, ' ') : std::string(); }

}  // namespace qs
