/*
 * Decides whether two labels are one addressee. ReadLabelForMatch parses a label once for many
 * comparisons, SameAddressee compares two parsed labels and gathers reason bits, and DescribeMatch
 * turns those bits into report text.
 */
#include "exchange/duplicate_match.h"

namespace qs {

LabelForMatch ReadLabelForMatch(const LabelRecord& label) {
  LabelForMatch m;
  m.sort_line = ReadPersonName(label.Field(1));
  m.address = ReadStreetAddress(label);
  const std::string line1 = label.Field(2);
  if (m.address.line != 1) {
    bool figure = false;
    for (char c : line1) figure = figure || (c >= '0' && c <= '9');
    if (!figure) m.line1 = ReadPersonName(line1);
  }
  return m;
}

// Bits are added to *reasons, and only on a match, so a caller starts it at 0.
bool SameAddressee(const LabelForMatch& a, const LabelForMatch& b, uint32_t* reasons) {
  uint32_t address = 0;
  if (!SameAddress(a.address, b.address, &address)) return false;
  uint32_t r = 0;
  NameVerdict sorts = CompareNames(a.sort_line, b.sort_line, &r);
  if (sorts == NameVerdict::kDifferent) return false;
  uint32_t r1 = 0;
  const NameVerdict lines = CompareNames(a.line1, b.line1, &r1);
  if (lines == NameVerdict::kDifferent) return false;
  if (sorts != NameVerdict::kSame) {
    // The sort lines alone do not settle it, so their reasons give way to those of the name lines.
    r = r1 | duplicate_reason::kNameFromLine1;
    if (lines != NameVerdict::kSame) {
      r = duplicate_reason::kNameFromLine1;
      uint32_t rx = 0;
      if (CompareNames(a.sort_line, b.line1, &rx) != NameVerdict::kSame &&
          CompareNames(a.line1, b.sort_line, &rx) != NameVerdict::kSame)
        return false;
      r |= rx;
    }
  }
  *reasons |= r | address;
  return true;
}

std::string DescribeMatch(uint32_t r) {
  struct Text {
    uint32_t bit;
    const char* text;
  };
  static constexpr Text kTexts[] = {
      {duplicate_reason::kNameFromLine1, "name as on address line 1"},
      {name_reason::kOrder, "name in the other order"},
      {name_reason::kInitial, "initial for a given name"},
      {name_reason::kMiddleOnOne, "middle name on one label only"},
      {name_reason::kTypo, "one letter off in the name"},
      {address_reason::kAbbreviated, "street words abbreviated (STREET = ST ...)"},
      {address_reason::kStreetTypo, "one letter off in the street"},
      {address_reason::kDirectionOnOneOnly, "direction on one label only"},
      {address_reason::kTypeOnOneOnly, "street type on one label only"},
      {address_reason::kUnitOnOneOnly, "unit on one label only"},
      {address_reason::kZipFiveDigits, "ZIP alike in its first five digits"},
      {address_reason::kCityTypo, "one letter off in the city"},
  };
  std::string out;
  // Table order sets the order of the words; a bit without an entry adds none.
  for (const Text& t : kTexts) {
    if (!(r & t.bit)) continue;
    if (!out.empty()) out += "; ";
    out += t.text;
  }
  return out.empty() ? "same name and address" : "same addressee: " + out;
}

}  // namespace qs
