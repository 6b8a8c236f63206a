/*
 * Feeds hand-built contacts to ContactToLabel and checks the resulting LabelRecord by field
 * number, along with the conversion counts. Fields come back padded to a fixed width, so a test
 * either trims them or compares the padding too. The cases cover the derived sort line, the
 * filling and cutting of fields, and direct fields that override the derived ones.
 */
#include "exchange/contact_to_label.h"

#include <gtest/gtest.h>

namespace qs {
namespace {

// Removes the padding at the end only; blanks at the front would still show as a difference.
std::string Trimmed(const LabelRecord& r, int f) {
  std::string s = r.Field(f);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

TEST(ContactToLabel, SortLineIsFamilyNameFirstInCapitals) {
  struct Case {
    Contact c;
    const char* sort;
  };
  Contact parts, full, single, org, accented;
  parts.family = "Smith";
  parts.given = "John";
  // The last word counts as the family name, and the doubled blank before it must not reach the
  // sort line.
  full.full_name = "Mary Ann  O'Neil";
  single.full_name = "Cher";
  org.organisation = "Acme Plumbing Co.";
  accented.family = "\xC5\x81ukasiewicz";  // Ł
  accented.given = "Zo\xC3\xAB";
  // Code page 437 has no capital for the accented letters in the last case, so the capitals fall
  // back to plain L and E.
  const Case cases[] = {{parts, "SMITH, JOHN"},
                        {full, "O'NEIL, MARY ANN"},
                        {single, "CHER"},
                        {org, "ACME PLUMBING CO."},
                        {accented, "LUKASIEWICZ, ZOE"}};
  for (const Case& k : cases) {
    LabelRecord r;
    LabelConversionCounts counts;
    std::string why;
    ASSERT_TRUE(ContactToLabel(k.c, "01-25-1987", &r, &counts, &why)) << k.sort;
    EXPECT_EQ(Trimmed(r, 1), k.sort);
  }
  LabelRecord r;
  LabelConversionCounts counts;
  std::string why;
  Contact nameless;
  // A city alone does not make a label: without a person's or firm's name the conversion fails and
  // says why.
  nameless.city = "Columbus";
  EXPECT_FALSE(ContactToLabel(nameless, "01-25-1987", &r, &counts, &why));
  EXPECT_NE(why.find("no name"), std::string::npos);
}

TEST(ContactToLabel, FieldsFilledCutAndCounted) {
  Contact c;
  c.prefix = "Dr.";
  c.given = "Anna";
  c.family = "Kowalska";
  c.organisation = "Instytut Fizyki \xE2\x80\x9C" "Atom\xE2\x80\x9D";
  c.note = "ignored while there is an organisation";
  c.extended = "c/o Jan Nowak";
  // The extended address takes field 3, which leaves field 4 for all three street lines, joined
  // with commas.
  c.street_lines = {"ul. D\xC5\x82uga 5", "m. 12", "Klatka B"};
  c.city = "Krak\xC3\xB3w-Nowa-Huta-Wschod";
  c.region = "malopolskie";
  c.postal_code = "30-001";
  c.telephone = "+48 12 345 67 89 ext 12";
  // Keywords fill fields 11 to 14, so the fifth category has no place.
  c.categories = {"family", "christmas cards", "x", "y", "fifth"};
  LabelRecord r;
  LabelConversionCounts n;
  std::string why;
  ASSERT_TRUE(ContactToLabel(c, "01-25-1987", &r, &n, &why));
  EXPECT_EQ(Trimmed(r, 2), "Dr. Anna Kowalska");
  EXPECT_EQ(Trimmed(r, 3), "c/o Jan Nowak");
  EXPECT_EQ(Trimmed(r, 4), "ul. Dluga 5, m. 12, Klatka B");  // the rest share line 3
  EXPECT_EQ(r.Field(5), "Krak\xA2w-Nowa-Hu ");  // 14 of the form, one blank
  EXPECT_EQ(r.Field(6), "MALO ");
  EXPECT_EQ(Trimmed(r, 7), "30-001");
  // Cut at 15 characters, in the middle of the number.
  EXPECT_EQ(r.Field(8), "+48 12 345 67 8");
  EXPECT_EQ(Trimmed(r, 9), "Instytut Fizyki 'Atom'");  // never a double quote
  // No date was given, so the form's empty pattern stays. The date passed to the call goes to
  // field 15.
  EXPECT_EQ(r.Field(10), "  -  -  ");
  EXPECT_EQ(r.Field(11), "FAMILY    ");
  EXPECT_EQ(r.Field(12), "CHRISTMAS ");
  EXPECT_EQ(Trimmed(r, 14), "Y");
  EXPECT_EQ(r.Field(15), "01-25-1987");
  EXPECT_EQ(n.cut_fields, 4);  // city, ST, telephone, keyword 2
  EXPECT_EQ(n.transliterated, 1 + 2 + 2);  // ł; two quotes; each then an apostrophe
  EXPECT_EQ(n.replaced, 0);
}

TEST(ContactToLabel, DirectFieldsWinAndDatesAreChecked) {
  Contact c;
  c.family = "Smith";
  c.Direct(LabelField::kSort) = "smith, j.";
  c.Direct(LabelField::kAddress2) = "only line two";
  c.Direct(LabelField::kDate) = "1987-01-25";
  c.Direct(LabelField::kKeyword2) = "dealer";
  c.categories = {"ignored"};
  LabelRecord r;
  LabelConversionCounts n;
  std::string why;
  ASSERT_TRUE(ContactToLabel(c, "01-25-1987", &r, &n, &why));
  EXPECT_EQ(Trimmed(r, 1), "SMITH, J.");
  EXPECT_EQ(Trimmed(r, 2), "");
  EXPECT_EQ(Trimmed(r, 3), "only line two");
  EXPECT_EQ(r.Field(10), "87-01-25");
  EXPECT_EQ(Trimmed(r, 11), "");
  EXPECT_EQ(Trimmed(r, 12), "DEALER");
  // A date in an unknown form does not refuse the contact; the field is left as the empty pattern
  // and the date is counted.
  c.Direct(LabelField::kDate) = "25.01.1987";
  ASSERT_TRUE(ContactToLabel(c, "01-25-1987", &r, &n, &why));
  EXPECT_EQ(r.Field(10), "  -  -  ");
  EXPECT_EQ(n.bad_dates, 1);
}

}  // namespace
}  // namespace qs
