#include "exchange/address_match.h"

#include "exchange/match_text.h"
#include "exchange/postal_words.h"

namespace qs {
namespace {

// "P.O. Box", "PO Box", "Post Office Box", "POB" as BOX; "Rural Route" and
// "R R" as RR.
std::vector<std::string> StandardBoxWords(std::vector<std::string> w) {
  std::vector<std::string> out;
  for (size_t i = 0; i < w.size(); ++i) {
    const auto at = [&](size_t k, const char* s) { return i + k < w.size() && w[i + k] == s; };
    if (at(0, "P") && at(1, "O") && at(2, "BOX")) {
      out.push_back("BOX");
      i += 2;
    } else if (at(0, "POST") && at(1, "OFFICE") && at(2, "BOX")) {
      out.push_back("BOX");
      i += 2;
    } else if ((at(0, "PO") && at(1, "BOX"))) {
      out.push_back("BOX");
      i += 1;
    } else if (at(0, "POB") || at(0, "POBOX")) {
      out.push_back("BOX");
    } else if ((at(0, "RURAL") && at(1, "ROUTE")) || (at(0, "R") && at(1, "R"))) {
      out.push_back("RR");
      i += 1;
    } else {
      out.push_back(w[i]);
    }
  }
  return out;
}

std::vector<std::string> LineWords(const LabelRecord& label, int line) {
  return StandardBoxWords(MatchWords(label.Field(1 + line)));
}

// Unit words that also name streets and places (Key West, Pier Rd, Lot
// Ln), and "No" for number: units only after the street type.
bool AmbiguousUnitWord(const std::string& typed) {
  return typed == "KEY" || typed == "LOT" || typed == "PIER" || typed == "SLIP" ||
         typed == "STOP" || typed == "NO" || typed == "NUMBER";
}

// The unit id from words[i] on: APT 04 -> 4, 4 B -> 4B. Returns the words
// taken.
size_t TakeUnitId(const std::vector<std::string>& words, size_t i, std::string* unit) {
  std::string id = words[i];
  size_t taken = 1;
  if (!id.empty() && id.find_first_not_of("0123456789") == std::string::npos) {
    const size_t nz = id.find_first_not_of('0');
    id = nz == std::string::npos ? "0" : id.substr(nz);
    if (i + 1 < words.size() && words[i + 1].size() == 1 && words[i + 1][0] >= 'A' &&
        words[i + 1][0] <= 'Z' && LookUpPostalWord(words[i + 1]).kind == PostalWordKind::kNone) {
      id += words[i + 1];
      taken = 2;
    }
  }
  if (!unit->empty()) *unit += '/';
  *unit += id;
  return taken;
}

// The unit of a line that holds nothing else ("APT 4", "SUITE 200", "REAR").
void ReadUnitLine(const std::vector<std::string>& words, std::string* unit) {
  const PostalWord w = LookUpPostalWord(words[0]);
  if (w.kind == PostalWordKind::kUnitAlone) {
    if (!unit->empty()) *unit += '/';
    *unit += std::string(w.standard);
  } else {
    for (size_t i = 1; i < words.size();) i += TakeUnitId(words, i, unit);
  }
}

struct Word {
  std::string standard;
  std::string typed;
  PostalWordKind kind;
};

void ReadStreetLine(const std::vector<std::string>& words, StreetAddress* a) {
  size_t house = words.size();
  for (size_t i = 0; i < words.size(); ++i)
    if (HasDigit(words[i])) {
      house = i;
      break;
    }
  if (house < words.size()) a->house = words[house];
  std::vector<Word> core;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i == house) continue;
    const PostalWord w = LookUpPostalWord(words[i]);
    if (w.kind == PostalWordKind::kUnit && !AmbiguousUnitWord(words[i]) && i + 1 < words.size() &&
        (house == words.size() || i > house)) {
      a->typed.push_back(words[i]);
      i += TakeUnitId(words, i + 1, &a->unit);
      continue;
    }
    core.push_back({std::string(w.standard), words[i], w.kind});
  }
  // The street type is the last type word with a name word before it, so
  // "12 Park Ave" is Park of type AVE and "12 St James Pl" St James of PL.
  size_t type = core.size();
  bool named = false;
  for (size_t i = 0; i < core.size(); ++i) {
    if (core[i].kind == PostalWordKind::kStreetType && named) type = i;
    if (core[i].kind != PostalWordKind::kDirection) named = true;
  }
  size_t first = 0, last = type < core.size() ? type : core.size();
  if (last - first > 1 && core[first].kind == PostalWordKind::kDirection) {
    a->direction = core[first].standard;
    a->typed.push_back(core[first].typed);
    ++first;
  }
  if (type == core.size() && last - first > 1 &&
      core[last - 1].kind == PostalWordKind::kDirection) {
    if (a->direction.empty()) a->direction = core[last - 1].standard;
    a->typed.push_back(core[last - 1].typed);
    --last;
  }
  for (size_t i = first; i < last; ++i) {
    a->name.push_back(core[i].standard);
    a->name_typed.push_back(core[i].typed);
    a->typed.push_back(core[i].typed);
  }
  if (type == core.size()) return;
  a->type = core[type].standard;
  a->typed.push_back(core[type].typed);
  // After the type: a direction, a unit ("12 Elm St Lot 5", "12 Elm St 4B"),
  // or more of the name.
  for (size_t i = type + 1; i < core.size(); ++i) {
    const Word& w = core[i];
    if (w.kind == PostalWordKind::kDirection && a->direction.empty()) {
      a->direction = w.standard;
      a->typed.push_back(w.typed);
    } else if (w.kind == PostalWordKind::kUnitAlone) {
      a->unit += (a->unit.empty() ? "" : "/") + w.standard;
    } else if (w.kind == PostalWordKind::kUnit && i + 1 < core.size()) {
      a->typed.push_back(w.typed);
      std::vector<std::string> rest;
      for (size_t k = i + 1; k < core.size(); ++k) rest.push_back(core[k].typed);
      i += TakeUnitId(rest, 0, &a->unit);
    } else if (HasDigit(w.typed)) {
      std::vector<std::string> rest;
      for (size_t k = i; k < core.size(); ++k) rest.push_back(core[k].typed);
      i += TakeUnitId(rest, 0, &a->unit) - 1;
    } else {
      a->name.push_back(w.standard);
      a->name_typed.push_back(w.typed);
      a->typed.push_back(w.typed);
    }
  }
}

std::string Joined(const std::vector<std::string>& words) {
  std::string s;
  for (const std::string& w : words) s += w;
  return s;
}

bool IsFiveDigits(const std::string& s) {
  if (s.size() < 5) return false;
  for (size_t i = 0; i < 5; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

std::string_view FieldView(const LabelRecord& label, int n) {
  return {reinterpret_cast<const char*>(label.bytes.data()) + kFields[n].offset,
          static_cast<size_t>(kFields[n].width)};
}

bool UnitLineStart(std::string_view first, std::string_view second, int count) {
  const PostalWord w = LookUpPostalWord(first);
  if (w.kind == PostalWordKind::kUnitAlone) return count == 1;
  return w.kind == PostalWordKind::kUnit && count >= 2 && count <= 3 && HasDigit(second);
}

}  // namespace

int StreetLineIn(const std::array<std::vector<std::string>, 3>& lines) {
  int fallback = 0;
  for (int line = 1; line <= 3; ++line) {
    const std::vector<std::string>& w = lines[static_cast<size_t>(line - 1)];
    if (w.empty() || IsUnitLine(w)) continue;
    for (const std::string& word : w)
      if (HasDigit(word)) return line;
    if (line > 1) fallback = line;
  }
  return fallback;
}

uint64_t MatchBlockOf(const LabelRecord& label) {
  // FNV-1a over the parts with a separator no part holds; a collision only
  // puts two blocks together, which costs comparisons, never a match.
  uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](std::string_view s) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    h = (h ^ 0xFF) * 1099511628211ull;
  };
  std::string zip;
  for (MatchWordCursor c(FieldView(label, 7)); c.Next();) zip += c.word();
  if (IsFiveDigits(zip)) zip.resize(5);
  if (zip.empty()) {
    std::string state;
    for (MatchWordCursor c(FieldView(label, 6)); c.Next();) state += c.word();
    mix("");
    mix(state);
  } else {
    mix(zip);
  }
  // The first word with a figure on the street line (StreetLineOf): the
  // first line with a figure that is not a unit line. Standardising the
  // box words changes neither which words hold figures nor whether a line
  // begins with a unit word.
  std::string house;
  for (int line = 1; line <= 3; ++line) {
    std::string first, second, figure;
    int count = 0;
    for (MatchWordCursor c(FieldView(label, 1 + line)); c.Next(); ++count) {
      if (count == 0) first = c.word();
      if (count == 1) second = c.word();
      if (figure.empty() && HasDigit(c.word())) figure = c.word();
    }
    if (figure.empty() || UnitLineStart(first, second, count)) continue;
    house = figure;
    break;
  }
  mix(house);
  return h;
}

bool IsUnitLine(const std::vector<std::string>& words) {
  if (words.empty()) return false;
  return UnitLineStart(words[0], words.size() > 1 ? words[1] : "", static_cast<int>(words.size()));
}

int StreetLineOf(const LabelRecord& label) {
  return StreetLineIn({LineWords(label, 1), LineWords(label, 2), LineWords(label, 3)});
}

StreetAddress ReadStreetAddress(const LabelRecord& label) {
  StreetAddress a;
  const std::array<std::vector<std::string>, 3> lines = {LineWords(label, 1), LineWords(label, 2),
                                                         LineWords(label, 3)};
  const int street = StreetLineIn(lines);
  a.line = street;
  for (int line = 1; line <= 3; ++line) {
    const std::vector<std::string>& w = lines[static_cast<size_t>(line - 1)];
    if (line != street && IsUnitLine(w)) ReadUnitLine(w, &a.unit);
  }
  if (street != 0) ReadStreetLine(lines[static_cast<size_t>(street - 1)], &a);
  const std::string zip = Joined(MatchWords(label.Field(7)));
  a.zip = IsFiveDigits(zip) ? zip.substr(0, 5) : zip;
  a.zip_extended = a.zip != zip;
  a.city = Joined(MatchWords(label.Field(5)));
  a.state = Joined(MatchWords(label.Field(6)));
  return a;
}

bool SameAddress(const StreetAddress& a, const StreetAddress& b, uint32_t* reasons) {
  using namespace address_reason;
  uint32_t r = 0;
  if (a.zip.empty() != b.zip.empty()) return false;
  if (!a.zip.empty()) {
    if (a.zip != b.zip) return false;
    if (a.zip_extended || b.zip_extended) r |= kZipFiveDigits;
  } else {
    if (!a.state.empty() && !b.state.empty() && a.state != b.state) return false;
    if (a.city != b.city) {
      if (!OneTypingSlip(a.city, b.city)) return false;
      r |= kCityTypo;
    }
  }
  if (a.house != b.house) return false;
  if (a.unit != b.unit) {
    if (!a.unit.empty() && !b.unit.empty()) return false;
    r |= kUnitOnOneOnly;
  }
  if (a.direction != b.direction) {
    if (!a.direction.empty() && !b.direction.empty()) return false;
    r |= kDirectionOnOneOnly;
  }
  if (a.type != b.type) {
    if (!a.type.empty() && !b.type.empty()) return false;
    r |= kTypeOnOneOnly;
  }
  // A slip is looked for in the words as typed: ORCHAERD is a slip of
  // ORCHARD, whose standard form is ORCH.
  if (Joined(a.name) != Joined(b.name)) {
    if (!OneTypingSlip(Joined(a.name_typed), Joined(b.name_typed))) return false;
    r |= kStreetTypo;
  }
  // Abbreviations are named only when nothing else explains the difference.
  if (a.typed != b.typed &&
      !(r & (kStreetTypo | kUnitOnOneOnly | kDirectionOnOneOnly | kTypeOnOneOnly)))
    r |= kAbbreviated;
  *reasons |= r;
  return true;
}

}  // namespace qs
