// The return-address block printed above a row of labels on the forms
// that take a return address.
#pragma once
#include <string>
#include <vector>

#include "labeldata/print_settings.h"
#include "printing/print_geometry.h"

namespace qs {

constexpr int kReturnAddressLines = 4;

// Four lines without line ends: ReturnMargin, then for each of the
// `labels` labels in the row (kept to 1-Across) the return-address line
// (30 spaces when PrintReturnAddress is not 1) followed by GapWidth. The
// print run follows them with ReturnGap blank lines, and decides whether
// the form and side print the block at all.
std::vector<std::string> ReturnAddressBlock(const PrintSettings& s, const PrintGeometry& g,
                                            int labels);

}  // namespace qs
