/*
 * Feeds vCard text to the reader and checks the contacts and problem messages that come out.
 * ReadAll drives the reader to its end and sorts each result into one of two lists, so a test can
 * see both what was kept and what was skipped. Three tests take one card each in the style of
 * versions 2.1, 3.0 and 4.0, with that version's encodings and ways of marking an address. The
 * last mixes good cards with broken ones to show that a bad card does not stop the import.
 */
#include "exchange/vcard_reader.h"
#include "exchange/exchange_input.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace qs {
namespace {

struct Outcome {
  std::vector<Contact> contacts;
  std::vector<std::string> problems;
};

Outcome ReadAll(const std::string& text) {
  // Chunks of one byte make folds, soft line breaks and escapes straddle reads in every test.
  MemoryByteSource in(text, 1);
  VcardReader reader(in);
  Outcome out;
  Contact c;
  std::string problem;
  // A problem does not end the loop; the next call goes on with the card after it.
  for (;;) {
    const ReadResult r = reader.Next(&c, &problem);
    if (r == ReadResult::kEnd) break;
    if (r == ReadResult::kRecord)
      out.contacts.push_back(c);
    else
      out.problems.push_back(problem);
  }
  return out;
}

TEST(VcardReader, Version21QuotedPrintableWithSoftBreaksAndLatin1) {
  const Outcome o = ReadAll(
      "BEGIN:VCARD\r\nVERSION:2.1\r\n"
      "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=C3=B6=\r\nrg\r\n"
      "FN;CHARSET=ISO-8859-1;QUOTED-PRINTABLE:J=F6rg M=FCller\r\n"
      "ADR;WORK:;;Werkstr. 1;Bonn;;53111;DE\r\n"
      "ADR;HOME;QUOTED-PRINTABLE:;;Hauptstra=C3=9Fe 7=0D=0AHinterhaus;K=C3=B6ln;NRW;50667;\r\n"
      "TEL;CELL:0171 1234567\r\nTEL;HOME:0221 99\r\n"
      "END:VCARD\r\n");
  ASSERT_EQ(o.contacts.size(), 1u);
  const Contact& c = o.contacts[0];
  EXPECT_EQ(c.family, "M\xC3\xBCller");
  EXPECT_EQ(c.given, "J\xC3\xB6rg");  // soft line break joined
  EXPECT_EQ(c.full_name, "J\xC3\xB6rg M\xC3\xBCller");
  EXPECT_EQ(c.city, "K\xC3\xB6ln");  // the home address, though listed second
  // The encoded =0D=0A inside the street part splits it in two, with Hinterhaus as the second
  // line.
  ASSERT_EQ(c.street_lines.size(), 2u);
  EXPECT_EQ(c.street_lines[0], "Hauptstra\xC3\x9F" "e 7");
  EXPECT_EQ(c.telephone, "0171 1234567");  // the first telephone
}

TEST(VcardReader, Version30FoldedLinesEscapesAndCategories) {
  const Outcome o = ReadAll(
      "BEGIN:VCARD\nVERSION:3.0\nN:Smith;John;;Mr.;\n"
      "FN:Mr. John\n  Smith\n"
      "item1.ADR;TYPE=work:;;1 Work Rd;Dayton;OH;45402;\n"
      "ADR;TYPE=home,pref:;Apt 2;12 Elm St\\, Rear;Columbus;OH;45319;USA\n"
      "NOTE:line one\\nline two\\; end\n"
      "CATEGORIES:dealer,midwest\nCATEGORIES:xmas card\n"
      "PHOTO;ENCODING=b;TYPE=JPEG:AAAA\nEND:VCARD\n");
  ASSERT_EQ(o.contacts.size(), 1u);
  const Contact& c = o.contacts[0];
  EXPECT_EQ(c.full_name, "Mr. John Smith");  // one blank of the fold removed
  EXPECT_EQ(c.extended, "Apt 2");
  // The escaped comma stays in the text as a plain comma and does not split the street.
  ASSERT_EQ(c.street_lines.size(), 1u);
  EXPECT_EQ(c.street_lines[0], "12 Elm St, Rear");
  EXPECT_EQ(c.city, "Columbus");
  EXPECT_EQ(c.note, "line one\nline two; end");
  EXPECT_EQ(c.categories, (std::vector<std::string>{"dealer", "midwest", "xmas card"}));
}

TEST(VcardReader, Version40PreferredAddressAndTelUri) {
  const Outcome o = ReadAll(
      "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Anna Kowalska\r\nN:Kowalska;Anna;;;\r\n"
      "ADR;TYPE=work:;;Biurowa 1;Warszawa;;00-001;\r\n"
      "ADR;PREF=1:;;D\xC5\x82uga 5;Krak\xC3\xB3w;;30-001;\r\n"
      "TEL;VALUE=uri;TYPE=cell:tel:+48-12-345\r\nORG:Acme;Sales\r\nEND:VCARD\r\n");
  ASSERT_EQ(o.contacts.size(), 1u);
  // PREF=1 outranks the order of the lines, since the work address comes first.
  EXPECT_EQ(o.contacts[0].city, "Krak\xC3\xB3w");
  EXPECT_EQ(o.contacts[0].telephone, "+48-12-345");
  // Only the first part of ORG is taken; Sales is left out.
  EXPECT_EQ(o.contacts[0].organisation, "Acme");
}

TEST(VcardReader, CardsWithoutEndOrWithHugeLinesAreSkippedOthersKept) {
  const std::string ok = "BEGIN:VCARD\nFN:Kept One\nEND:VCARD\n";
  const Outcome o = ReadAll(ok + "BEGIN:VCARD\nFN:No End\n" + ok +
                            "BEGIN:VCARD\nNOTE:" + std::string(1 << 20, 'x') + "\nEND:VCARD\n" +
                            ok + "BEGIN:VCARD\nFN:Cut off at the end");
  ASSERT_EQ(o.contacts.size(), 3u);
  for (const Contact& c : o.contacts) EXPECT_EQ(c.full_name, "Kept One");
  ASSERT_EQ(o.problems.size(), 3u);
  EXPECT_NE(o.problems[0].find("line 4 has no END:VCARD before the next BEGIN"),
            std::string::npos) << o.problems[0];
  // The note alone is 1 MB, and its whole card is given up, not just the line.
  EXPECT_NE(o.problems[1].find("longer than 64 KB"), std::string::npos) << o.problems[1];
  EXPECT_NE(o.problems[2].find("the file ends inside it"), std::string::npos) << o.problems[2];
}

}  // namespace
}  // namespace qs
