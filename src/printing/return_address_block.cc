/*
 * Builds each line as a margin and then one text cell plus gap for each label in the row, all
 * cells of a line being the same.
 */
#include "printing/return_address_block.h"

#include <algorithm>

#include "printing/label_items.h"

namespace qs {

std::vector<std::string> ReturnAddressBlock(const PrintSettings& s, const PrintGeometry& g,
                                            int labels) {
  // Across is bounded first so that the outer range is never inverted: 3 labels with Across 2 give
  // 2, and 0 labels give 1.
  const int n = std::clamp(labels, 1, std::clamp(g.Across, 1, kMaxAcross));
  const std::string gap = Spaces(g.GapWidth);
  std::vector<std::string> out;
  out.reserve(kReturnAddressLines);
  for (int k = 0; k < kReturnAddressLines; ++k) {
    const std::string text = s.PrintReturnAddress == 1 ? FitWidth(s.ReturnAddress[k], kLabelWidth)
                                                       : std::string(kLabelWidth, ' ');
    std::string line = Spaces(g.ReturnMargin);
    for (int i = 0; i < n; ++i) line += text + gap;
    out.push_back(line);
  }
  return out;
}

}  // namespace qs
