// Whether two labels are the same addressee at the same address: the
// address as address_match.h compares it, the names from the sort line and
// address line 1 as name_match.h compares them.
#pragma once
#include <cstdint>
#include <string>

#include "exchange/address_match.h"
#include "exchange/name_match.h"
#include "labeldata/label_record.h"

namespace qs {

struct LabelForMatch {
  PersonName sort_line;
  PersonName line1;  // empty unless address line 1 is a name line
  StreetAddress address;
};

LabelForMatch ReadLabelForMatch(const LabelRecord& label);

// Set beside the address_reason and name_reason bits.
namespace duplicate_reason {
constexpr uint32_t kNameFromLine1 = 1u << 16;  // the names agree through address line 1
}  // namespace duplicate_reason

// True when the addresses are one (SameAddress) and the names are one
// person: some pair of the sort lines and name lines is the same
// (CompareNames), and neither the two sort lines nor the two name lines
// are different people (SMITH, J / John Smith against SMITH, J / Jane
// Smith). *reasons receives what was let pass.
bool SameAddressee(const LabelForMatch& a, const LabelForMatch& b, uint32_t* reasons);

// The reasons as words for the report: "same name and address" when
// nothing was let pass, else e.g. "initial for a given name; STREET = ST
// (abbreviations); unit on one label only".
std::string DescribeMatch(uint32_t reasons);

}  // namespace qs
