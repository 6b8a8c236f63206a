// The description of a form in the help file's form table: its name and its
// measurements in printer lines and character columns. Form n is line
// ((n - 1) mod 5) + 1 of help record ((n - 1) div 5) + 11; the first 80
// characters of that line are the description.
#pragma once
#include <string>
#include <string_view>

#include "console/help_file.h"

namespace qs {

constexpr int kFormDescriptionLength = 80;
constexpr int kFormNameLength = 56;
constexpr int kFirstFormRecord = 11;

// The twelve two-character numbers of a description, in their order.
struct FormMeasurements {
  int SingleLines = 0;
  int DoubleLines = 0;
  int TopLines = 0;
  int Across = 0;
  int GapWidth = 0;
  int ReturnMargin = 0;
  int ReturnGap = 0;
  int MessageMargin = 0;
  int MessageGap = 0;
  int AddressMargin = 0;
  int LabelGap = 0;
  int RowsPerSheet = 0;
  bool operator==(const FormMeasurements&) const = default;
};

// Reads the numbers of characters 57-80: each field skips leading spaces
// and takes the digits that follow; a field without digits (or missing,
// when the text is short) gives 0. Never negative, never above 99.
FormMeasurements ParseFormDescription(std::string_view description);

// The first 56 characters, as shown on the form status rows.
std::string FormName(std::string_view description);

// Form `form`'s description, 80 characters, read under the help file's
// trap. A form number outside 1-34, or a help file too short to hold the
// table, gives a blank description rather than an error: the form then
// has no measurements and prints nothing but blank lines.
std::string ReadFormDescription(HelpFile& help, int form);

}  // namespace qs
