// A label's postal address read the way the duplicate search compares it:
// the street line taken apart into house number, direction, street name,
// street type and unit, each word in its standard postal abbreviation, and
// the ZIP cut to its first five digits.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "labeldata/label_record.h"

namespace qs {

struct StreetAddress {
  // The first word with a figure in it on the street line: "1492", "12A",
  // the 45 of "PO BOX 45"; "" when the line has none.
  std::string house;
  std::vector<std::string> name;        // standard words: ELM; BOX; HAUPTSTRASSE
  std::vector<std::string> name_typed;  // the name words as typed (folded)
  std::vector<std::string> typed;       // every word of the street line as typed (folded)
  std::string direction;                // N, SW ... (before or after the name)
  std::string type;                     // ST, AVE ...; "" when none is given
  std::string unit;                     // "4B" of "APT 4B", "#4B", "UNIT 4-B"; "" none
  std::string zip;                      // first five digits, or the postcode's letters and figures
  bool zip_extended = false;            // the ZIP had more than those five digits
  std::string city;
  std::string state;
  int line = 0;  // the address line (1-3) of the street, StreetLineOf; 0 none
};

// Which of address lines 1-3 (fields 2-4) `label` names its street on: the
// first that holds a figure and is not a unit line ("APT 4", "SUITE 200"),
// else the last non-empty line after line 1; 0 when there is none. Line 1
// is a name line when it is not the street line and holds no figure.
int StreetLineOf(const LabelRecord& label);
// The same for the words of the three lines.
int StreetLineIn(const std::array<std::vector<std::string>, 3>& lines);
bool IsUnitLine(const std::vector<std::string>& words);

StreetAddress ReadStreetAddress(const LabelRecord& label);

// The block a label is compared in: its ZIP (first five digits) and house
// number, or with no ZIP its state and house number, as ReadStreetAddress
// reads them. Labels of different blocks are never the same address
// (SameAddress), so only labels of one block need comparing. Reads the
// label without allocating, for the pass over every label of a file.
uint64_t MatchBlockOf(const LabelRecord& label);

// What was found alike and what was let pass in comparing two addresses.
namespace address_reason {
constexpr uint32_t kAbbreviated = 1u << 0;  // words standardised to match
constexpr uint32_t kStreetTypo = 1u << 1;   // one typing slip in the street name
constexpr uint32_t kUnitOnOneOnly = 1u << 2;
constexpr uint32_t kDirectionOnOneOnly = 1u << 3;
constexpr uint32_t kTypeOnOneOnly = 1u << 4;
constexpr uint32_t kZipFiveDigits = 1u << 5;  // ZIP+4 written on one or differing
constexpr uint32_t kCityTypo = 1u << 6;       // (no ZIP) one slip in the city
}  // namespace address_reason

// True when `a` and `b` are one delivery point: the same ZIP (first five
// digits; both blank: the same city and state), the same house number and
// unit (a unit on one label only is let pass), the same street name but
// for one typing slip in a word of four letters or more, and no direction
// or street type that contradicts. *reasons receives address_reason bits.
bool SameAddress(const StreetAddress& a, const StreetAddress& b, uint32_t* reasons);

}  // namespace qs
