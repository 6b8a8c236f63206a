// The postal abbreviations addresses are typed with: street types,
// directions, secondary-unit words (after the USPS list) and the words of
// post-office boxes and rural routes, each long form and its usual variants
// mapped to one standard abbreviation, so "12 North Elm Street" and
// "12 N Elm St" read alike.
#pragma once
#include <string_view>

namespace qs {

enum class PostalWordKind { kNone, kStreetType, kDirection, kUnit, kUnitAlone };

struct PostalWord {
  PostalWordKind kind = PostalWordKind::kNone;
  std::string_view standard;  // "ST", "N", "APT" ...; the word itself for kNone
};

// What an upper-case word without punctuation is: a street type
// (STREET/STR/ST -> ST), a direction (NORTH -> N), a unit word followed by
// its number (APARTMENT -> APT, # -> #) or one that stands alone
// (BASEMENT -> BSMT, REAR). Other words come back as they are (ordinals
// spelt out become figures: FIFTH -> 5TH; SAINT -> ST).
PostalWord LookUpPostalWord(std::string_view word);

}  // namespace qs
