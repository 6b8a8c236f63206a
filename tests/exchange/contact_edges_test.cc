// Address-book input at its edges: a quoted-printable escape as the last
// thing in a value, lines folded with a tab, and which text becomes the
// label's comment for a person and for a firm.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "exchange/contact_to_label.h"
#include "exchange/exchange_input.h"
#include "exchange/vcard_reader.h"

namespace qs {
namespace {

std::vector<Contact> Cards(const std::string& text) {
  MemoryByteSource in(text, 1);
  VcardReader reader(in);
  std::vector<Contact> out;
  Contact c;
  std::string problem;
  for (ReadResult r; (r = reader.Next(&c, &problem)) != ReadResult::kEnd;) {
    EXPECT_EQ(r, ReadResult::kRecord) << problem;
    if (r == ReadResult::kRecord) out.push_back(c);
  }
  return out;
}

TEST(QuotedPrintable, EscapesDecodeUpToTheLastByte) {
  const std::pair<const char*, const char*> cases[] = {
      {"Caf=C3=A9", "Caf\xC3\xA9"},  // ends in an escape
      {"=41", "A"},                  // nothing but one
      {"=41=42", "AB"},
      {"a=3db", "a=b"},               // lower-case hex digits
      {"A=", "A="},                   // "=" with nothing after it stays
      {"A=4", "A=4"},                 // and with one digit
      {"A=4G", "A=4G"},               // or a digit that is no hex digit
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(DecodeQuotedPrintable(in), out) << in;
}

TEST(VcardEdges, QuotedPrintableValueEndingInAnEscapeAndTabFoldedLines) {
  const std::vector<Contact> cards = Cards(
      "BEGIN:VCARD\r\nVERSION:2.1\r\n"
      "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Caf=C3=A9;Ren=C3=A9\r\n"
      "ORG;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Le Caf=C3=A9\r\n"
      "NOTE:first half\r\n\t and the rest\r\n"
      "END:VCARD\r\n"
      "BEGIN:VCARD\nVERSION:3.0\nFN:Ann\n\tLee\nN:Lee;Ann;;;\n"
      "ADR;TYPE=home:;;1 Long\n\t Road;Akron;OH;44301;\nEND:VCARD\n");
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[0].family, "Caf\xC3\xA9");
  EXPECT_EQ(cards[0].given, "Ren\xC3\xA9");
  EXPECT_EQ(cards[0].organisation, "Le Caf\xC3\xA9");
  // The fold's tab goes; what follows it is the line's continuation.
  EXPECT_EQ(cards[0].note, "first half and the rest");
  EXPECT_EQ(cards[1].full_name, "AnnLee");
  ASSERT_EQ(cards[1].street_lines.size(), 1u);
  EXPECT_EQ(cards[1].street_lines[0], "1 Long Road");
  EXPECT_EQ(cards[1].city, "Akron");
}

TEST(ContactToLabelComment, APersonsFirmElseTheNoteNeverTheFirmTwice) {
  struct Case {
    const char* name;
    const char* family;
    const char* organisation;
    const char* note;
    const char* comment;
  } cases[] = {
      {"a person with a firm and a note", "Smith", "Acme", "call first", "Acme"},
      {"a person with a note", "Smith", "", "call first", "call first"},
      {"a firm with a note", "", "Acme Plumbing", "ask for Bob", "ask for Bob"},
      {"a firm alone", "", "Acme Plumbing", "", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Contact c;
    c.family = k.family;
    c.organisation = k.organisation;
    c.note = k.note;
    LabelRecord r;
    LabelConversionCounts counts;
    std::string why;
    ASSERT_TRUE(ContactToLabel(c, "01-25-1987", &r, &counts, &why)) << why;
    std::string comment = r.Field(9);
    while (!comment.empty() && comment.back() == ' ') comment.pop_back();
    EXPECT_EQ(comment, k.comment);
    if (*k.family == '\0') {
      std::string first = r.Field(2);
      EXPECT_EQ(first.substr(0, std::string(k.organisation).size()), k.organisation)
          << "the firm heads the address";
    }
  }
}

}  // namespace
}  // namespace qs
