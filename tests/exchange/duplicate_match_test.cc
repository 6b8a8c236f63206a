// Pairs of labels that are and are not one addressee at one address, and
// how the street line is taken apart.
#include <gtest/gtest.h>

#include "exchange/duplicate_groups.h"
#include "exchange/duplicate_match.h"
#include "platform/cp437.h"

namespace qs {
namespace {

// Checks label matching at three levels: a table of label pairs, the split of a street line into
// its parts, and the grouping of a small list. The tests write labels as plain text, which Label
// turns into records. The pair test reads both records into their matching form, compares them in
// both directions and, for a pair that should match, also checks the reasons given and the search
// block. The street test looks at the parsed address alone, and the group test goes from numbered
// labels to finished groups and links.
struct Fields {
  const char* sort;
  const char* line1;
  const char* line2;
  const char* line3;
  const char* city;
  const char* st;
  const char* zip;
};

// The fields are written here in UTF-8 and stored in code page 437.
LabelRecord Label(const Fields& f) {
  LabelRecord r;
  // The order must follow record fields 1 to 7, because the loop stores texts[i] in field i + 1:
  // sort goes to field 1 and zip to field 7. Swapping two entries would put text in the wrong
  // field without any compile error.
  const char* texts[] = {f.sort, f.line1, f.line2, f.line3, f.city, f.st, f.zip};
  for (int i = 0; i < 7; ++i) r.SetField(i + 1, Utf8ToCp437(texts[i]));
  // Field 10 is outside the seven texts, so it gets its empty date here. The fields not set in
  // this function keep what a new LabelRecord holds.
  r.SetField(10, kEmptyActionDate);
  return r;
}

// One row of the table. The verdict in same is wanted whichever label comes first, and reasons is
// read only when same is true, so the rows for different addressees carry 0 there.
struct PairCase {
  const char* what;
  Fields a;
  Fields b;
  bool same;
  uint32_t reasons;  // bits that must be among the reasons given (when same)
};

using namespace address_reason;
using namespace name_reason;
// The using directives above do not open duplicate_reason, so the one bit the table needs from it
// gets a short name.
constexpr uint32_t kLine1 = duplicate_reason::kNameFromLine1;

// The rows down to the folded accents must match and the rows after them must not. Many of the
// second kind sit just across the border from one of the first: SMITH against SMIHT is one slip
// and matches, while SMITH, JOHN against SMYTH, JHON has two and does not. JOHN and JOAN differ by
// one letter but are two names. When a rule is loosened, these near misses are the rows that show
// it.
const PairCase kPairs[] = {
    {"identical",
     {"SMITH, JOHN", "", "12 Elm Street", "", "Columbus", "OH", "43215"},
     {"SMITH, JOHN", "", "12 Elm Street", "", "Columbus", "OH", "43215"},
     true,
     0},
    {"abbreviations, case and punctuation",
     {"SMITH, JOHN", "Mr. John Smith", "12 North Elm Street", "Apartment 4", "Columbus", "OH",
      "43215"},
     {"smith, john", "John Smith", "12 n. elm st.", "apt. 4", "COLUMBUS", "OH", "43215-1234"},
     true,
     kAbbreviated | kZipFiveDigits},
    {"initial for the given name and STREET = ST",
     {"SMITH, JOHN", "", "12 Elm Street", "", "Columbus", "OH", "43215"},
     {"SMITH, J", "", "12 Elm St.", "", "Columbus", "OH", "43215"},
     true,
     kInitial | kAbbreviated},
    {"typo in the family name",
     {"SMITH, JOHN", "", "12 Elm St", "", "Columbus", "OH", "43215"},
     {"SMIHT, JOHN", "", "12 Elm St", "", "Columbus", "OH", "43215"},
     true,
     kTypo},
    {"typo in the given name (a letter left out)",
     {"JOHNSON, MICHAEL", "", "7 Oak Ave", "", "Dayton", "OH", "45402"},
     {"JOHNSON, MICHEL", "", "7 Oak Ave", "", "Dayton", "OH", "45402"},
     true,
     kTypo},
    {"typo in the street",
     {"SMITH, JOHN", "", "12 Maple Ave", "", "Columbus", "OH", "43215"},
     {"SMITH, JOHN", "", "12 Mapel Ave", "", "Columbus", "OH", "43215"},
     true,
     kStreetTypo},
    {"the two name orders",
     {"SMITH, JOHN", "", "12 Elm St", "", "Columbus", "OH", "43215"},
     {"JOHN SMITH", "", "12 Elm St", "", "Columbus", "OH", "43215"},
     true,
     kOrder},
    {"sort line against the printed name",
     {"SMITH, JOHN", "", "12 Elm St", "", "Columbus", "OH", "43215"},
     {"ACME PLUMBING", "Dr. John Smith", "12 Elm St", "", "Columbus", "OH", "43215"},
     true,
     kLine1},
    {"a slip, the other order and a unit on one only",
     {"SMYTH, JOHN", "", "12 N. Elm St. Apt 4", "", "Columbus", "OH", "43215"},
     {"JOHN SMITH", "", "12 North Elm Street", "", "Columbus", "OH", "43215"},
     true,
     kTypo | kOrder | kUnitOnOneOnly},
    {"unit on one label only",
     {"SMITH, JOHN", "", "12 Elm St Apt 4", "", "Columbus", "OH", "43215"},
     {"SMITH, JOHN", "", "12 Elm St", "", "Columbus", "OH", "43215"},
     true,
     kUnitOnOneOnly},
    {"unit as # and as its own line",
     {"SMITH, JOHN", "", "12 Elm St #4B", "", "Columbus", "OH", "43215"},
     {"SMITH, JOHN", "Acme Plumbing Co.", "12 Elm Street", "Unit 4-B", "Columbus", "OH", "43215"},
     true,
     0},
    {"post office box spellings",
     {"SMITH, JOHN", "", "P.O. Box 45", "", "Athens", "OH", "45701"},
     {"SMITH, JOHN", "", "PO Box 45", "", "Athens", "OH", "45701"},
     true,
     0},
    {"blank ZIPs, same city",
     {"SMITH, JOHN", "", "12 Elm St", "", "Springfield", "IL", ""},
     {"SMITH, J.", "", "12 Elm Street", "", "Springfield", "IL", ""},
     true,
     kInitial},
    {"accents folded",
     {"MÜLLER, JÜRGEN", "", "Hauptstraße 5", "", "München", "", "80331"},
     {"MULLER, JURGEN", "", "Hauptstrasse 5", "", "Munchen", "", "80331"},
     true,
     0},

    {"two people at one address",
     {"SMITH, JOHN", "", "12 Elm St", "", "Columbus", "OH", "43215"},
     {"SMITH, MARY", "", "12 Elm St", "", "Columbus", "OH", "43215"},
     false,
     0},
    {"two people a letter apart",
     {"SMITH, JOHN", "", "12 Elm St", "", "Columbus", "OH", "43215"},
     {"SMITH, JOAN", "", "12 Elm St", "", "Columbus", "OH", "43215"},
     false,
     0},
    {"a gendered ending",
     {"ROSSI, DANIEL", "", "3 Via Roma", "", "Boston", "MA", "02118"},
     {"ROSSI, DANIELA", "", "3 Via Roma", "", "Boston", "MA", "02118"},
     false,
     0},
    {"one sort line, two printed names",
     {"SMITH, J", "John Smith", "12 Elm St", "", "Columbus", "OH", "43215"},
     {"SMITH, J", "Jane Smith", "12 Elm St", "", "Columbus", "OH", "43215"},
     false,
     0},
    {"a couple and one of them",
     {"SMITH, JOHN & MARY", "", "12 Elm St", "", "Columbus", "OH", "43215"},
     {"SMITH, JOHN", "", "12 Elm St", "", "Columbus", "OH", "43215"},
     false,
     0},
    {"one person, two houses",
     {"SMITH, JOHN", "", "12 Elm St", "", "Columbus", "OH", "43215"},
     {"SMITH, JOHN", "", "14 Elm St", "", "Columbus", "OH", "43215"},
     false,
     0},
    {"one person, two streets",
     {"SMITH, JOHN", "", "12 Elm St", "", "Columbus", "OH", "43215"},
     {"SMITH, JOHN", "", "12 Oak St", "", "Columbus", "OH", "43215"},
     false,
     0},
    {"one person, two ZIPs",
     {"SMITH, JOHN", "", "12 Elm St", "", "Columbus", "OH", "43215"},
     {"SMITH, JOHN", "", "12 Elm St", "", "Dayton", "OH", "45402"},
     false,
     0},
    {"different apartments",
     {"SMITH, JOHN", "", "12 Elm St Apt 4", "", "Columbus", "OH", "43215"},
     {"SMITH, JOHN", "", "12 Elm St Apt 5", "", "Columbus", "OH", "43215"},
     false,
     0},
    {"north and south of the same street",
     {"SMITH, JOHN", "", "12 N Elm St", "", "Columbus", "OH", "43215"},
     {"SMITH, JOHN", "", "12 S Elm St", "", "Columbus", "OH", "43215"},
     false,
     0},
    {"street and avenue",
     {"SMITH, JOHN", "", "12 Elm St", "", "Columbus", "OH", "43215"},
     {"SMITH, JOHN", "", "12 Elm Ave", "", "Columbus", "OH", "43215"},
     false,
     0},
    {"blank ZIPs, two cities",
     {"SMITH, JOHN", "", "12 Elm St", "", "Springfield", "IL", ""},
     {"SMITH, JOHN", "", "12 Elm St", "", "Chicago", "IL", ""},
     false,
     0},
    {"a ZIP on one only",
     {"SMITH, JOHN", "", "12 Elm St", "", "Columbus", "OH", "43215"},
     {"SMITH, JOHN", "", "12 Elm St", "", "Columbus", "OH", ""},
     false,
     0},
    {"two typos are too many",
     {"SMITH, JOHN", "", "12 Elm St", "", "Columbus", "OH", "43215"},
     {"SMYTH, JHON", "", "12 Elm St", "", "Columbus", "OH", "43215"},
     false,
     0},
    {"a family name alone against a full name",
     {"SMITH", "", "12 Elm St", "", "Columbus", "OH", "43215"},
     {"SMITH, JOHN", "", "12 Elm St", "", "Columbus", "OH", "43215"},
     false,
     0},
};

// Runs each row through ReadLabelForMatch and SameAddressee. The trace names the row, since the
// checks all report from the same few lines.
TEST(DuplicateMatch, TableOfPairs) {
  for (const PairCase& c : kPairs) {
    SCOPED_TRACE(c.what);
    const LabelRecord la = Label(c.a), lb = Label(c.b);
    const LabelForMatch a = ReadLabelForMatch(la);
    const LabelForMatch b = ReadLabelForMatch(lb);
    // Each direction has its own reason word, starting from no bits. Only the one for a against b
    // is examined below.
    uint32_t ab = 0, ba = 0;
    EXPECT_EQ(SameAddressee(a, b, &ab), c.same);
    EXPECT_EQ(SameAddressee(b, a, &ba), c.same) << "not symmetric";
    if (c.same) {
      // Tests for a subset, not for equality: a row that lists kInitial | kAbbreviated fails if
      // either bit is missing but passes if further bits are set. A row with 0 therefore demands
      // only the match itself, not an absence of reasons.
      EXPECT_EQ(ab & c.reasons, c.reasons) << DescribeMatch(ab);
      // Asked only of pairs that match. Two different addressees may share a block or not, since
      // the comparison tells them apart.
      EXPECT_EQ(MatchBlockOf(la), MatchBlockOf(lb)) << "compared in no block";
    }
  }
}

TEST(DuplicateMatch, StreetLineTakenApart) {
  // Input lines and the parts expected from them. An empty string means that the part must come
  // out empty, so a part found by mistake fails too.
  struct Case {
    const char* line2;
    const char* line3;
    const char* house;
    const char* name;
    const char* direction;
    const char* type;
    const char* unit;
  };
  const Case cases[] = {
      {"1492 E. Main Street", "", "1492", "MAIN", "E", "ST", ""},
      {"12 Park Avenue Suite 200", "", "12", "PARK", "", "AVE", "200"},
      {"12 St. James Place", "", "12", "STJAMES", "", "PL", ""},
      {"Acme Plumbing Co.", "400 Fifth Ave NW", "400", "5TH", "NW", "AVE", ""},
      {"12 Elm St", "Apt 04", "12", "ELM", "", "ST", "4"},
      {"12 Elm St Lot 5", "", "12", "ELM", "", "ST", "5"},
      {"12 North St", "", "12", "ST", "N", "", ""},
      {"Post Office Box 45", "", "45", "BOX", "", "", ""},
      {"Rose Cottage", "", "", "ROSECOTTAGE", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line2) + " / " + c.line3);
    const StreetAddress a =
        ReadStreetAddress(Label({"X", "John Smith", c.line2, c.line3, "", "", ""}));
    std::string name;
    // The words are joined without blanks to compare them as one string: Rose Cottage has to give
    // ROSECOTTAGE.
    for (const std::string& w : a.name) name += w;
    EXPECT_EQ(a.house, c.house);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(a.direction, c.direction);
    EXPECT_EQ(a.type, c.type);
    EXPECT_EQ(a.unit, c.unit);
  }
}

// Three labels of one addressee and one of another at the same address:
// one group of three in sort-line order, with a link for each label joined.
TEST(DuplicateGroups, GroupInSortLineOrderWithItsLinks) {
  // Record 12 has the other name order, and 13 has an initial, a unit and a longer ZIP. Record 11
  // shares the address but not the given name, and 14 resembles none of the others.
  const std::vector<NumberedLabel> labels = {
      {10, Label({"SMITH, JOHN", "", "12 Elm St", "", "Columbus", "OH", "43215"})},
      {11, Label({"SMITH, MARY", "", "12 Elm St", "", "Columbus", "OH", "43215"})},
      {12, Label({"JOHN SMITH", "", "12 Elm Street", "", "Columbus", "OH", "43215"})},
      {13, Label({"SMITH, J", "", "12 Elm St", "Apt 3", "Columbus", "OH", "43215-0001"})},
      {14, Label({"JONES, AL", "", "9 Oak St", "", "Columbus", "OH", "43215"})},
  };
  const std::vector<DuplicateGroup> groups = GroupsAmong(labels);
  // Stops the test here on any other count, because the lines below index groups[0]. A label
  // without a partner, such as 14, must not form a group of its own.
  ASSERT_EQ(groups.size(), 1u);
  // Sort lines decide the order, not record numbers: JOHN SMITH (12), then SMITH, J (13), then
  // SMITH, JOHN (10).
  EXPECT_EQ(groups[0].records, (std::vector<int32_t>{12, 13, 10}));
  EXPECT_EQ(groups[0].links.size(), 2u);
  for (const DuplicateLink& l : groups[0].links) EXPECT_NE(l.a, 11) << "MARY joined";
}

}  // namespace
}  // namespace qs
