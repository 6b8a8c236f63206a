// Contacts files in the forms the programs that write them use: a phone's
// vCards with CR CR LF line ends, a mail client's CSV with a delimiter
// ending every row, a web address book's CSV with type columns and groups
// of its own, a card in ISO-8859-15, UTF-16 exports, decomposed accents.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "exchange/contact_source.h"
#include "exchange/exchange_input.h"
#include "exchange/contact_to_label.h"

namespace qs {
namespace {

struct Read {
  bool started = false;
  std::string problem;  // of Start, or of the first skipped contact
  std::vector<Contact> contacts;
  std::vector<std::string> unused;
  int skipped = 0;
};

Read ReadContacts(const std::string& bytes) {
  // In pieces of 7 bytes: nothing may depend on where a read ends.
  MemoryByteSource in(bytes, 7);
  ContactSource source(in, {});
  Read out;
  out.started = source.Start(&out.problem);
  if (!out.started) return out;
  out.unused = source.UnusedColumns();
  Contact c;
  std::string problem;
  for (;;) {
    const ReadResult r = source.Next(&c, &problem);
    if (r == ReadResult::kEnd) break;
    if (r == ReadResult::kRecord) {
      out.contacts.push_back(c);
    } else {
      ++out.skipped;
      if (out.problem.empty()) out.problem = problem;
    }
  }
  return out;
}

std::string Field(const Contact& c, int f) {
  LabelRecord r;
  LabelConversionCounts counts;
  std::string why;
  EXPECT_TRUE(ContactToLabel(c, "01-25-1987", &r, &counts, &why)) << why;
  std::string s = r.Field(f);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The same two cards with every line end a program writes.
TEST(AddressBookExports, VcardLineEndsOfEveryKind) {
  const std::string card =
      "BEGIN:VCARD|VERSION:3.0|N:Lee;Ann;;;|ADR;TYPE=HOME:;;1 Main St;Albany;New York;12207;USA|"
      "NOTE:folded|  note|END:VCARD|BEGIN:VCARD|VERSION:2.1|N:Roe;Bob|END:VCARD|";
  for (const std::string eol : {"\r\n", "\n", "\r", "\r\r\n"}) {
    std::string text;
    for (char c : card) text += c == '|' ? eol : std::string(1, c);
    const Read r = ReadContacts(text);
    ASSERT_TRUE(r.started) << r.problem;
    ASSERT_EQ(r.contacts.size(), 2u) << testing::PrintToString(eol);
    EXPECT_EQ(r.skipped, 0);
    EXPECT_EQ(Field(r.contacts[0], 5), "Albany");
    EXPECT_EQ(Field(r.contacts[0], 6), "NY");
    EXPECT_EQ(r.contacts[0].note, "folded note");
    EXPECT_EQ(Field(r.contacts[1], 1), "ROE, BOB");
  }
}

TEST(AddressBookExports, CsvLineEndsOfEveryKind) {
  for (const std::string eol : {"\r\n", "\n", "\r", "\r\r\n"}) {
    const Read r = ReadContacts("Name,City" + eol + "Ann Lee,\"Two" + eol + "Lines\"" + eol +
                                eol + "Bob Roe,Kent" + eol);
    ASSERT_EQ(r.contacts.size(), 2u) << testing::PrintToString(eol) << r.problem;
    EXPECT_EQ(r.contacts[0].city, "Two\nLines");
    EXPECT_EQ(r.contacts[1].city, "Kent");
  }
}

// A mail client's export: every row ends in a comma the header lacks; the
// same file with the header ending in one too.
TEST(AddressBookExports, TrailingDelimitersOfAMailClient) {
  const std::string header =
      "First Name,Last Name,Display Name,Primary Email,Work Phone,Home Phone,Fax Number,"
      "Pager Number,Mobile Number,Home Address,Home Address 2,Home City,Home State,"
      "Home ZipCode,Home Country,Notes";
  const std::string rows =
      "Ann,Lee,Ann Lee,ann@example.org,,518-555-0102,518-555-0103,518-555-0104,,"
      "1 Elm St,,Albany,New York,12207,USA,friend,\r\n"
      "Bob,Roe,Bob Roe,,,,555-0199,,555-0105,2 Oak Ave,Apt 3,Toronto,ontario,M5V 2T6,Canada,,\r\n"
      "Cy,Day,Cy Day,,,,,,,,,Bonn,Nordrhein-Westfalen,53111,,,,,\r\n";
  for (const std::string& h : {header + "\r\n", header + ",\r\n"}) {
    const Read r = ReadContacts(h + rows);
    ASSERT_TRUE(r.started) << r.problem;
    EXPECT_EQ(r.skipped, 0) << r.problem;
    ASSERT_EQ(r.contacts.size(), 3u);
    EXPECT_EQ(r.unused, (std::vector<std::string>{"Primary Email", "Fax Number", "Pager Number",
                                                 "Home Country"}));
    EXPECT_EQ(Field(r.contacts[0], 8), "518-555-0102");  // not the fax, not the pager
    EXPECT_EQ(Field(r.contacts[0], 6), "NY");
    EXPECT_EQ(Field(r.contacts[1], 8), "555-0105");  // the mobile, not the fax
    EXPECT_EQ(Field(r.contacts[1], 4), "Apt 3");
    EXPECT_EQ(Field(r.contacts[1], 6), "ON");
    EXPECT_EQ(Field(r.contacts[2], 6), "NORD");
  }
  // Extra fields that hold something are still a fault.
  const Read bad = ReadContacts(header + "\r\nAnn,Lee,,,,,,,,,,,,,,,surplus\r\n");
  EXPECT_EQ(bad.skipped, 1);
  EXPECT_NE(bad.problem.find("has 17 fields where the header has 16"), std::string::npos)
      << bad.problem;
}

// A web address book's export: type columns beside the values, and
// groups it keeps for itself among the user's.
TEST(AddressBookExports, TypeColumnsAndOwnGroupsOfAWebAddressBook) {
  const Read r = ReadContacts(
      "Name,Given Name,Family Name,Group Membership,E-mail 1 - Type,E-mail 1 - Value,"
      "Phone 1 - Type,Phone 1 - Value,Phone 2 - Type,Phone 2 - Value,Phone 3 - Type,"
      "Phone 3 - Value,Address 1 - Type,Address 1 - Formatted,Address 1 - Street,"
      "Address 1 - City,Address 1 - Region,Address 1 - Postal Code\r\n"
      "Ann Lee,Ann,Lee,* myContacts ::: Dealers ::: * starred,* Home,ann@example.org,"
      "Pager,555-0001,Mobile,555-0002,Work,555-0003,Home,\"1 Elm St\nAlbany\",1 Elm St,Albany,"
      "NY,12207\r\n"
      "Bob Roe,Bob,Roe,System Group: My Contacts ::: Family,,,Work Fax,555-0011,Other,555-0012,"
      ",,,,,,,\r\n"
      "Cy Day,Cy,Day,* myContacts,,,Fax,555-0021,,,,,,,,,,\r\n");
  ASSERT_TRUE(r.started) << r.problem;
  ASSERT_EQ(r.contacts.size(), 3u) << r.problem;
  EXPECT_EQ(Field(r.contacts[0], 8), "555-0002");  // the mobile: the first of the best
  EXPECT_EQ(Field(r.contacts[0], 11), "DEALERS");
  EXPECT_EQ(Field(r.contacts[0], 12), "");
  EXPECT_EQ(Field(r.contacts[1], 8), "555-0012");  // another type before a fax
  EXPECT_EQ(Field(r.contacts[1], 11), "FAMILY");
  EXPECT_EQ(Field(r.contacts[2], 8), "");  // a fax alone is no telephone
  EXPECT_EQ(Field(r.contacts[2], 11), "");
}

TEST(AddressBookExports, VcardTelephoneTypes) {
  const Read r = ReadContacts(
      "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann\r\nTEL;TYPE=PAGER:555-0001\r\n"
      "TEL;TYPE=FAX,WORK:555-0002\r\nTEL;TYPE=VOICE:555-0003\r\nTEL;TYPE=\"cell,voice\":555-0004\r\n"
      "END:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Roe;Bob\r\nTEL;FAX:555-0011\r\nTEL;CAR:555-0012\r\n"
      "TEL;VOICE:555-0013\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Day;Cy\r\nTEL;TYPE=pager:tel:555-0021\r\nEND:VCARD\r\n");
  ASSERT_EQ(r.contacts.size(), 3u);
  EXPECT_EQ(r.contacts[0].telephone, "555-0004");
  EXPECT_EQ(r.contacts[1].telephone, "555-0013");  // untyped before another type
  EXPECT_EQ(r.contacts[2].telephone, "");
}

TEST(AddressBookExports, VcardCharacterSetsDecodedByName) {
  const Read r = ReadContacts(
      "BEGIN:VCARD\r\nVERSION:2.1\r\n"
      "N;CHARSET=ISO-8859-15;ENCODING=QUOTED-PRINTABLE:=A6imek;=B4ofia\r\n"
      "NOTE;CHARSET=ISO-8859-15:5 \xA4\r\n"
      "ADR;CHARSET=WINDOWS-1252:;;Stra\xDF" "e 1;K\xF6ln;;50667;\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=ISO-8859-1:M\xFCller;J\xF6rg\r\n"
      "FN;CHARSET=KOI8-R:\xF0\xC5\xD4\xD2\r\nEND:VCARD\r\n");
  ASSERT_EQ(r.contacts.size(), 2u);
  EXPECT_EQ(r.contacts[0].family, "\xC5\xA0imek");  // Š, where Latin-1 has ¦
  EXPECT_EQ(r.contacts[0].given, "\xC5\xBD" "ofia");  // Ž
  EXPECT_EQ(r.contacts[0].note, "5 \xE2\x82\xAC");   // €
  EXPECT_EQ(r.contacts[0].city, "K\xC3\xB6ln");
  EXPECT_EQ(r.contacts[1].family, "M\xC3\xBCller");
  EXPECT_EQ(r.contacts[1].full_name, "\xD0\x9F\xD0\xB5\xD1\x82\xD1\x80");  // Петр
}

// UTF-16 with a byte order mark, either byte order, as UTF-8 would read.
TEST(AddressBookExports, Utf16FilesWithAByteOrderMark) {
  const std::string utf8 = "Name,City\r\nRen\xC3\xA9" "e Roe,K\xC3\xB6ln\r\n";
  const std::u16string text = u"Name,City\r\nRen\u00e9e Roe,K\u00f6ln\r\n";
  for (const bool big : {false, true}) {
    std::string bytes = big ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t u : text) {
      const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
      bytes += big ? std::string{hi, lo} : std::string{lo, hi};
    }
    const Read r = ReadContacts(bytes);
    ASSERT_TRUE(r.started) << r.problem;
    ASSERT_EQ(r.contacts.size(), 1u);
    EXPECT_EQ(r.contacts[0].full_name, "Ren\xC3\xA9" "e Roe") << big;
    EXPECT_EQ(r.contacts[0].city, "K\xC3\xB6ln") << big;
  }
  const Read card = ReadContacts(std::string("\xFF\xFE", 2) +
                                 std::string("B\0E\0G\0I\0N\0:\0V\0C\0A\0R\0D\0\n\0F\0N\0:\0Z\0o\0"
                                             "\xEB\0\n\0E\0N\0D\0:\0V\0C\0A\0R\0D\0\n\0", 58));
  ASSERT_EQ(card.contacts.size(), 1u) << card.problem;
  EXPECT_EQ(card.contacts[0].full_name, "Zo\xC3\xAB");
}

// A letter written as its base and a combining accent (as some systems
// store names) finds code page 437's precomposed letter.
TEST(AddressBookExports, DecomposedAccentsKeepTheirLetter) {
  const Read r = ReadContacts("Given Name,Family Name,City\nRene\xCC\x81" "e,Mu\xCC\x88ller,"
                              "Zu\xCC\x88rich\n");
  ASSERT_EQ(r.contacts.size(), 1u);
  EXPECT_EQ(Field(r.contacts[0], 1), "M\x9A" "LLER, REN\x90" "E");
  EXPECT_EQ(Field(r.contacts[0], 2), "Ren\x82" "e M\x81ller");
  EXPECT_EQ(Field(r.contacts[0], 5), "Z\x81rich");
}

}  // namespace
}  // namespace qs
