#include "exchange/name_match.h"

#include <algorithm>
#include <string_view>

#include "exchange/match_text.h"

namespace qs {
namespace {

bool OneOf(std::string_view w, std::initializer_list<std::string_view> list) {
  for (std::string_view s : list)
    if (w == s) return true;
  return false;
}

bool IsTitleOrSuffix(const std::string& w) {
  return OneOf(w, {"MR",   "MRS", "MS",  "MISS", "MX",   "DR",   "PROF", "REV", "FR",  "SIR",
                   "DAME", "HON", "MME", "MLLE", "HERR", "FRAU", "JR",   "SR",  "II",  "III",
                   "IV",   "MD",  "PHD", "DDS",  "DVM",  "ESQ",  "CPA",  "RN",  "THE", "AND"});
}

// Words that begin a family name of two: VAN DYKE, DE LA CRUZ, ST JOHN.
bool IsParticle(const std::string& w) {
  return OneOf(w, {"VAN", "VON", "DE", "DER", "DEN", "DI",  "DA", "DEL", "DELLA", "LA",
                   "LE",  "DU",  "ST", "MAC", "MC",  "BIN", "AL", "EL",  "TEN",   "TER"});
}

std::string CompanyWord(const std::string& w) {
  if (w == "COMPANY") return "CO";
  if (w == "CORPORATION") return "CORP";
  if (w == "INCORPORATED") return "INC";
  if (w == "LIMITED") return "LTD";
  if (w == "BROTHERS") return "BROS";
  if (w == "ASSOCIATION") return "ASSN";
  return w;
}

std::vector<std::string> Cleaned(const std::vector<std::string>& words) {
  std::vector<std::string> out;
  for (const std::string& w : words)
    if (!IsTitleOrSuffix(w) && w != "#") out.push_back(CompanyWord(w));
  return out;
}

std::string Joined(std::vector<std::string>::const_iterator from,
                   std::vector<std::string>::const_iterator to) {
  std::string s;
  for (auto it = from; it != to; ++it) s += *it;
  return s;
}

// Given names are stricter, since two people at one address often have
// given names a letter apart: a swap (JHON), or a letter left out or put in
// inside a name of four or more (JON, JOHN) but not a last A or E (DANIEL,
// DANIELA; LOUIS, LOUISE), or one letter replaced in a name of five or more
// unless both are vowels (FRANCIS, FRANCES; MARIO, MARIA) or it is the
// first (DONALD, RONALD). An initial
// stands for any name it begins.
bool GivenAlike(const std::string& a, const std::string& b, uint32_t* reasons, int* slips) {
  if (a == b) return true;
  if (a.size() == 1 || b.size() == 1) {
    if (a[0] != b[0]) return false;
    *reasons |= name_reason::kInitial;
    return true;
  }
  const WordDifference d = DifferenceOf(a, b);
  const size_t longer = std::max(a.size(), b.size());
  bool slip = false;
  switch (d.kind) {
    case WordDifference::Kind::kSwapped: slip = longer >= 3; break;
    case WordDifference::Kind::kDeleted:
    case WordDifference::Kind::kInserted: {
      const char c = d.kind == WordDifference::Kind::kDeleted ? d.from : d.to;
      slip = longer >= 4 && !(d.at == longer - 1 && (c == 'A' || c == 'E'));
      break;
    }
    case WordDifference::Kind::kReplaced:
      slip = longer >= 5 && d.at > 0 && !(IsVowel(d.from) && IsVowel(d.to));
      break;
    default: break;
  }
  if (!slip) return false;
  ++*slips;
  return true;
}

// Family names: one slip anywhere (SMITH, SMYTH; MUELLER, MULLER). A
// word read as the family name only because a name without a comma might
// stand family name first may well be a given name, and is held to the
// given names' rule (JOAN CARTER against JEAN CARTER).
bool FamilyAlike(const std::string& a, const std::string& b, bool strict, int* slips) {
  if (a == b) return true;
  uint32_t unused = 0;
  if (strict) return a.size() > 1 && b.size() > 1 && GivenAlike(a, b, &unused, slips);
  if (!OneTypingSlip(a, b)) return false;
  ++*slips;
  return true;
}

enum class GivenVerdict { kSame, kDifferent, kUnknown };

GivenVerdict CompareGiven(const std::vector<std::string>& a, const std::vector<std::string>& b,
                          uint32_t* reasons, int* slips) {
  if (a.empty() && b.empty()) return GivenVerdict::kSame;
  if (a.empty() || b.empty()) return GivenVerdict::kUnknown;
  if (!GivenAlike(a[0], b[0], reasons, slips)) return GivenVerdict::kDifferent;
  if (a.size() >= 2 && b.size() >= 2) {
    if (!GivenAlike(a[1], b[1], reasons, slips)) return GivenVerdict::kDifferent;
  } else if (a.size() != b.size()) {
    *reasons |= name_reason::kMiddleOnOne;
  }
  return GivenVerdict::kSame;
}

}  // namespace

PersonName ReadPersonName(const std::string& field) {
  PersonName n;
  std::vector<std::string> before, after;
  bool comma = false;
  MatchWordsAtComma(field, &before, &after, &comma);
  n.joint = field.find('&') != std::string::npos ||
            std::find(before.begin(), before.end(), "AND") != before.end() ||
            std::find(after.begin(), after.end(), "AND") != after.end();
  before = Cleaned(before);
  after = Cleaned(after);
  n.words = before;
  n.words.insert(n.words.end(), after.begin(), after.end());
  if (before.empty() && !after.empty()) std::swap(before, after);
  if (before.empty()) return n;
  if (!after.empty()) {
    n.readings.push_back({Joined(before.begin(), before.end()), after, true, true});
    return n;
  }
  const std::vector<std::string>& w = before;
  const size_t count = w.size();
  if (count == 1) {
    n.readings.push_back({w[0], {}, true, true});
    return n;
  }
  // Family name last: JOHN SMITH, MARY VAN DYKE.
  const size_t last = count >= 3 && IsParticle(w[count - 2]) ? count - 2 : count - 1;
  n.readings.push_back({Joined(w.begin() + static_cast<long>(last), w.end()),
                        std::vector<std::string>(w.begin(), w.begin() + static_cast<long>(last)),
                        false, false});
  // Family name first: SMITH JOHN, VAN DYKE MARY.
  const size_t first = count >= 3 && IsParticle(w[0]) ? 2 : 1;
  n.readings.push_back({Joined(w.begin(), w.begin() + static_cast<long>(first)),
                        std::vector<std::string>(w.begin() + static_cast<long>(first), w.end()),
                        true, false});
  return n;
}

NameVerdict CompareNames(const PersonName& a, const PersonName& b, uint32_t* reasons) {
  if (a.empty() || b.empty() || a.joint != b.joint) return NameVerdict::kUnrelated;
  if (a.words == b.words) return NameVerdict::kSame;
  bool found = false, different = false;
  int best_slips = 2;
  uint32_t best = 0;
  for (const NameReading& ra : a.readings) {
    for (const NameReading& rb : b.readings) {
      int slips = 0;
      uint32_t r = 0;
      // Read family name first without a comma to say so: JOHN SMITH
      // against JOHN SMYTH would wrongly compare SMITH and SMYTH as given
      // names, so such a reading never tells two people apart.
      const bool guessed = (!ra.certain && ra.family_first) || (!rb.certain && rb.family_first);
      if (!FamilyAlike(ra.family, rb.family, guessed, &slips)) continue;
      const GivenVerdict g = CompareGiven(ra.given, rb.given, &r, &slips);
      if (g == GivenVerdict::kDifferent && !guessed) different = true;
      if (g != GivenVerdict::kSame || slips > 1) continue;
      if (slips > 0) r |= name_reason::kTypo;
      if (ra.family_first != rb.family_first) r |= name_reason::kOrder;
      // The reading with fewest slips, then in one order, wins.
      const bool better =
          !found || slips < best_slips ||
          (slips == best_slips && (best & name_reason::kOrder) && !(r & name_reason::kOrder));
      if (better) {
        found = true;
        best_slips = slips;
        best = r;
      }
    }
  }
  if (found) {
    *reasons |= best;
    return NameVerdict::kSame;
  }
  return different ? NameVerdict::kDifferent : NameVerdict::kUnrelated;
}

}  // namespace qs
