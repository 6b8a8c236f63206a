// Labels laid on a sheet of label stock, each on its own die-cut label at
// that label's own origin: label k of a run on position k of the sheet
// (left to right, then top to bottom), a new page when the sheet is full.
// Every character stays at least 1/16 inch inside its label's edges and
// at least 1/4 inch inside the paper's. Pure layout: the PDF printer draws
// the pages.
#pragma once
#include <string>
#include <vector>

#include "platform/label_stock.h"
#include "platform/placed_page.h"

namespace qs {

constexpr double kLabelClearance = 72.0 / 16;  // from a label's edges
constexpr double kPaperClearance = 72.0 / 4;   // from the paper's edges
constexpr double kSmallestType = 6;            // points

// The one type of a run: 10 characters and 6 lines an inch when `columns`
// and `lines` fit every label of the sheet, else the largest size that
// fits them, never below 6 points; at 6 points the columns and lines that
// fit.
struct LabelType {
  double size = 0;     // points
  double advance = 0;  // one character, points
  double pitch = 0;    // one line, points
  int columns = 0;     // characters of a line drawn, at most
  int lines = 0;       // lines of a label drawn, at most
};

// The part of a label text may stand in: its rectangle less the label
// clearance, and inside the paper's clearance.
SheetRect LabelTextArea(const LabelStock& stock, int position);

LabelType ChooseLabelType(const LabelStock& stock, const FontMetrics& font, int columns,
                          int lines);

class LabelSheetComposer {
 public:
  // `columns` and `lines`: the size of the text of one label (30 columns,
  // the lines the form's items can fill). `outlines`: every label of each
  // sheet drawn as a thin grey rectangle.
  LabelSheetComposer(const LabelStock& stock, const FontMetrics& font, int columns, int lines,
                     bool outlines);
  // The next position gets these lines (code page 437, spaces at the ends
  // not drawn; a label of blank lines is left empty).
  void Put(const std::vector<std::string>& lines);
  // Ends the run: a sheet with a position used is completed.
  void Finish();
  // The pages completed so far, oldest first; they are handed out once.
  std::vector<PlacedPage> TakePages();

  const LabelType& type() const { return type_; }

 private:
  void StartPage();
  LabelStock stock_;
  FontMetrics font_;
  LabelType type_;
  bool outlines_;
  int position_ = 1;    // the next label's position on the sheet
  bool open_ = false;   // a page has been started and not completed
  PlacedPage page_;
  std::vector<PlacedPage> done_;
};

}  // namespace qs
