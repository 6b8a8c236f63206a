// The blocks the message forms print besides the address: the message
// block of forms 26-30, with the return message beside it on the I.D.
// mailer (form 30), and the mailer's I.D. area in front of the first
// address line.
#pragma once
#include <string>
#include <vector>

#include "labeldata/label_record.h"
#include "labeldata/print_settings.h"
#include "printing/print_geometry.h"

namespace qs {

constexpr int kMessageLines = 12;
constexpr int kIdAreaWidth = 16;  // 8 spaces and up to 8 characters

// The I.D. area, printed without a line end before the first address line:
// 8 spaces, then the first 8 characters of keyword IdKeyword (nothing when
// that is not 1-4) when IdSource is 1, IdText when it is 2.
std::string IdArea(const LabelRecord& r, const PrintSettings& s);

// The margin of address line `line` (1-based): on the I.D. mailer the first
// line's is 16 spaces shorter, to make room for the I.D. area.
std::string AddressLineMargin(const PrintGeometry& g, int line);

// The twelve message lines without line ends, for side 1 or 2 (2 only on
// the two-sided forms): on form 30 with PrintMessage and PrintReturnMessage
// both 1, MessageMargin, the message line, 5 spaces and the return-message
// line; otherwise, when PrintMessage is 1 or the back of form 26 or 27 is
// printed, MessageMargin and the message line; otherwise MessageMargin and
// 44 spaces. The print run follows them with MessageGap blank lines.
std::vector<std::string> MessageBlock(const PrintSettings& s, const PrintGeometry& g, int side);

}  // namespace qs
