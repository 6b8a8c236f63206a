/*
 * Turns a written-out region name into its two-letter code by comparing normalised keys. Key is
 * applied both to the table's names and to the caller's, so differences it removes cannot prevent
 * a match. The table's keys are built on the first call and kept in table order, so the index of a
 * matching key is also the index of its code.
 */
#include "exchange/region_codes.h"

#include <vector>

#include "platform/utf8.h"

namespace qs {
namespace {

struct RegionName {
  const char* name;
  const char* code;
};
// Only written-out names are listed, so a bare code such as "NY" finds nothing. Names may share a
// code, but two names with the same key must also have the same code, because the first match
// wins.
constexpr RegionName kNames[] = {
    {"Alabama", "AL"}, {"Alaska", "AK"}, {"Arizona", "AZ"}, {"Arkansas", "AR"},
    {"California", "CA"}, {"Colorado", "CO"}, {"Connecticut", "CT"}, {"Delaware", "DE"},
    {"Florida", "FL"}, {"Georgia", "GA"}, {"Hawaii", "HI"}, {"Idaho", "ID"},
    {"Illinois", "IL"}, {"Indiana", "IN"}, {"Iowa", "IA"}, {"Kansas", "KS"},
    {"Kentucky", "KY"}, {"Louisiana", "LA"}, {"Maine", "ME"}, {"Maryland", "MD"},
    {"Massachusetts", "MA"}, {"Michigan", "MI"}, {"Minnesota", "MN"}, {"Mississippi", "MS"},
    {"Missouri", "MO"}, {"Montana", "MT"}, {"Nebraska", "NE"}, {"Nevada", "NV"},
    {"New Hampshire", "NH"}, {"New Jersey", "NJ"}, {"New Mexico", "NM"}, {"New York", "NY"},
    {"North Carolina", "NC"}, {"North Dakota", "ND"}, {"Ohio", "OH"}, {"Oklahoma", "OK"},
    {"Oregon", "OR"}, {"Pennsylvania", "PA"}, {"Rhode Island", "RI"},
    {"South Carolina", "SC"}, {"South Dakota", "SD"}, {"Tennessee", "TN"}, {"Texas", "TX"},
    {"Utah", "UT"}, {"Vermont", "VT"}, {"Virginia", "VA"}, {"Washington", "WA"},
    {"West Virginia", "WV"}, {"Wisconsin", "WI"}, {"Wyoming", "WY"},
    {"District of Columbia", "DC"}, {"Washington DC", "DC"}, {"Washington D.C.", "DC"},
    {"Washington, D.C.", "DC"},
    {"American Samoa", "AS"}, {"Guam", "GU"}, {"Northern Mariana Islands", "MP"},
    {"Puerto Rico", "PR"}, {"U.S. Virgin Islands", "VI"}, {"US Virgin Islands", "VI"},
    {"United States Virgin Islands", "VI"}, {"Virgin Islands", "VI"},
    {"United States Minor Outlying Islands", "UM"},
    {"Alberta", "AB"}, {"British Columbia", "BC"}, {"Manitoba", "MB"},
    {"New Brunswick", "NB"}, {"Newfoundland and Labrador", "NL"}, {"Newfoundland", "NL"},
    {"Northwest Territories", "NT"}, {"Nova Scotia", "NS"}, {"Nunavut", "NU"},
    {"Ontario", "ON"}, {"Prince Edward Island", "PE"}, {"Québec", "QC"}, {"Quebec", "QC"},
    {"Saskatchewan", "SK"}, {"Yukon", "YT"}, {"Yukon Territory", "YT"},
};

// Folded (case, accents), with dots and commas left out, hyphens as
// spaces, "&" as "and" and runs of spaces as one.
std::string Key(std::string_view name) {
  const std::string folded = FoldUtf8ForMatching(name);
  std::string out;
  for (char c : folded) {
    // Dropped without leaving a space, so "Washington, D.C." and "Washington DC" get the same key.
    if (c == '.' || c == ',') continue;
    if (c == '&') {
      if (!out.empty() && out.back() != ' ') out += ' ';
      out += "and";
      continue;
    }
    if (c == '-' || c == '\t' || c == ' ') {
      // A space is added only after a non-space, so leading ones vanish and runs shrink to one.
      if (!out.empty() && out.back() != ' ') out += ' ';
      continue;
    }
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

std::optional<std::string> RegionCodeOf(std::string_view name) {
  const std::string key = Key(name);
  // A name of nothing but dots, commas, hyphens and blanks ends up here.
  if (key.empty()) return std::nullopt;
  // A local static is initialised once, even when several threads make the first call together.
  static const std::vector<std::string> kKeys = [] {
    std::vector<std::string> keys;
    for (const RegionName& r : kNames) keys.push_back(Key(r.name));
    return keys;
  }();
  for (size_t i = 0; i < kKeys.size(); ++i)
    if (kKeys[i] == key) return std::string(kNames[i].code);
  return std::nullopt;
}

}  // namespace qs
