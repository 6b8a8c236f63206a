/*
 * Checks the lookup from a region's name to its postal code, first alone and then through the
 * conversion of a contact to a label. One table of names goes through RegionCodeOf as written, in
 * lower case and in upper case; another holds variant spellings and texts that must give no code.
 * The last test gives ContactToLabel a region by one of two routes, then compares the label's
 * state field and the record of states kept as cut text. The levels differ on purpose:
 * RegionCodeOf gives nothing for NY, while the conversion keeps it.
 */
#include "exchange/region_codes.h"

#include <gtest/gtest.h>

#include "exchange/contact_to_label.h"

namespace qs {
namespace {

// Every state, the District of Columbia, the territories and the
// provinces and territories of Canada, with their postal codes.
constexpr std::pair<const char*, const char*> kRegions[] = {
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
    {"District of Columbia", "DC"}, {"Washington, D.C.", "DC"},
    {"American Samoa", "AS"}, {"Guam", "GU"}, {"Northern Mariana Islands", "MP"},
    {"Puerto Rico", "PR"}, {"U.S. Virgin Islands", "VI"},
    {"Alberta", "AB"}, {"British Columbia", "BC"}, {"Manitoba", "MB"}, {"New Brunswick", "NB"},
    {"Newfoundland and Labrador", "NL"}, {"Northwest Territories", "NT"},
    {"Nova Scotia", "NS"}, {"Nunavut", "NU"}, {"Ontario", "ON"},
    {"Prince Edward Island", "PE"}, {"Qu\xC3\xA9" "bec", "QC"}, {"Saskatchewan", "SK"},
    {"Yukon", "YT"},
};

// The cast is needed because a plain char can be negative for the bytes of an accented letter, and
// toupper is undefined for such values. In the default C locale those bytes come back unchanged.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

TEST(RegionCodes, EveryStateAndProvinceInAnyCase) {
  // Washington must give WA and Washington, D.C. must give DC, so matching on the beginning of a
  // name is not enough.
  for (const auto& [name, code] : kRegions) {
    EXPECT_EQ(RegionCodeOf(name), code) << name;
    EXPECT_EQ(RegionCodeOf(Lower(name)), code) << name;
    EXPECT_EQ(RegionCodeOf(Upper(name)), code) << name;  // É stays: accents are folded apart
  }
}

TEST(RegionCodes, SpellingsAndNonNames) {
  // Literals such as "QU\xC3\x89" "BEC" are split because B, E and C are hex digits and would be
  // read as part of the escape. Outer and repeated blanks, hyphens and "&" for "and" must not
  // matter, but a bare code or part of a name, such as New, gives no value.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"Quebec", "QC"},
      {"QU\xC3\x89" "BEC", "QC"},
      {"Que\xCC\x81" "bec", "QC"},  // e and a combining acute
      {"  new   york ", "NY"},
      {"Washington DC", "DC"},
      {"Prince-Edward-Island", "PE"},
      {"Newfoundland & Labrador", "NL"},
      {"NY", std::nullopt},
      {"Bavaria", std::nullopt},
      {"New", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [name, code] : cases) EXPECT_EQ(RegionCodeOf(name), code) << name;
}

// On the label: a name becomes its code, a code (up to 4 characters)
// stays, anything else is kept cut to the field and named for the report.
TEST(RegionCodes, LabelStateFromRegionOrStColumn) {
  struct Case {
    const char* region;
    bool direct;  // given as the ST field itself
    const char* st;
    const char* kept;  // "" when the report names nothing
  };
  // Ohio has four characters, so it would pass as a code if names were not tried first. "Ont." is
  // no known name but fits in four characters, so it stays as ONT. and is not reported. Bavaria is
  // neither, so it is cut to BAVA and reported.
  const Case cases[] = {
      {"New York", false, "NY", ""},  {"new york", true, "NY", ""},
      {"Qu\xC3\xA9" "bec", false, "QC", ""}, {"ny", false, "NY", ""},
      {"Ont.", false, "ONT.", ""},    {"Ohio", false, "OH", ""},
      {"Bavaria", false, "BAVA", "BAVA"}, {"Baden-W\xC3\xBCrttemberg", true, "BADE", "BADE"},
      {"", false, "", ""},
  };
  for (const Case& c : cases) {
    Contact contact;
    contact.family = "Roe";
    // The same rules must hold whether the text arrives as the ST field itself or as the contact's
    // region.
    if (c.direct)
      contact.Direct(LabelField::kSt) = c.region;
    else
      contact.region = c.region;
    LabelRecord r;
    LabelConversionCounts counts;
    std::string why;
    ASSERT_TRUE(ContactToLabel(contact, "01-25-1987", &r, &counts, &why));
    // The field comes padded with blanks, so NY has to be trimmed before it can be compared.
    std::string st = r.Field(6);
    while (!st.empty() && st.back() == ' ') st.pop_back();
    EXPECT_EQ(st, c.st) << c.region;
    // Tests the first character: an empty string means that no kept state is expected.
    if (*c.kept) {
      ASSERT_EQ(counts.kept_states.size(), 1u) << c.region;
      // The key is the full text as given, not the cut one, so Bavaria leads to BAVA. The counts
      // are new for each case, so the single entry belongs to this region.
      EXPECT_EQ(counts.kept_states.begin()->first, c.region);
      EXPECT_EQ(counts.kept_states.begin()->second, c.kept);
    } else {
      EXPECT_TRUE(counts.kept_states.empty()) << c.region;
    }
  }
}

}  // namespace
}  // namespace qs
