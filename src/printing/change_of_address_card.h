// The back of the change-of-address card (form 25): a fixed notice with the
// sender's name, old address and new address, the same for every label.
#pragma once
#include <string>
#include <vector>

#include "labeldata/print_settings.h"
#include "printing/print_geometry.h"

namespace qs {

constexpr int kCardLines = 16;
constexpr int kCardWidth = 56;

// The card's 16 lines without line ends, each MessageMargin spaces and 56
// characters. The print run follows them with MessageGap blank lines.
std::vector<std::string> ChangeOfAddressCard(const PrintSettings& s, const PrintGeometry& g);

}  // namespace qs
