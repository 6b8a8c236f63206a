// A page drawn from text placed at points of its own rather than on the
// printer's grid of columns and lines: what label sheets are made of.
// Lengths are in points from the page's top-left corner.
#pragma once
#include <string>
#include <vector>

#include "platform/label_stock.h"

namespace qs {

// A run of code page 437 text whose first character's left edge is at x
// and whose baseline is at `baseline`, in type of `size` points.
struct PlacedText {
  double x = 0, baseline = 0, size = 0;
  std::string text;
};

struct PlacedPage {
  double width_pt = 0, height_pt = 0;
  std::vector<PlacedText> texts;
  // Thin grey rectangles (the outlines of a sheet's labels).
  std::vector<SheetRect> outlines;
};

// A monospaced font's measures in units of its size: the advance of one
// character, and how far its box reaches above and below the baseline.
struct FontMetrics {
  double advance = 0.6, ascent = 0.93, descent = 0.24;
};

}  // namespace qs
