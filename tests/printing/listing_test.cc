/*
 * Compares printed label listings with exact strings, so a shift of one column or a lost trailing
 * space fails. Entries are composed from a form number and a label record; the heading is composed
 * from the label file's state, a print date and the order text that SortOrderText gives for a
 * number. Both come back as vectors of lines, so no printer is involved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/layout_fixture.h"
#include "printing/listing_entry.h"
#include "printing/listing_header.h"

namespace qs {
namespace {

using testing::FullFields;
using testing::Label;
using testing::Pad;
using Lines = std::vector<std::string>;

TEST(ComposeListingEntry, OneLineListing) {
  EXPECT_EQ(ComposeListingEntry(33, Label(FullFields())),
            (Lines{Pad("SMITH JOHN") + " IL   62701-1234 (217) 555-0134  24-05-01"}));
  // The empty action date prints as stored; the ST text is padded, not cut.
  testing::Fields f = FullFields();
  f.date = "  -  -  ";
  f.st = "ABCDE";
  // The single digit is filled to ten characters and the five letters of ST come out as four, so
  // the telephone keeps its column.
  f.zip = "9";
  EXPECT_EQ(ComposeListingEntry(33, Label(f)),
            (Lines{Pad("SMITH JOHN") + " ABCD 9          (217) 555-0134    -  -  "}));
}

TEST(ComposeListingEntry, FiveLineListing) {
  testing::Fields f = FullFields();
  // An empty address line still takes its 30 blanks, so the entry stays at five lines and the
  // keywords beside it do not move.
  f.addr3 = "";
  EXPECT_EQ(ComposeListingEntry(34, Label(f)),
            (Lines{
                Pad("SMITH JOHN") + "  (217) 555-0134 ",
                Pad("John Smith") + "  met at the spring fair, call",
                Pad("Acme Tools Ltd") + "  ACTION DATE/24-05-01",
                Pad("") + "  CUSTOMER    TOOLS     ",
                "Springfield    IL   62701-1234  FAIR        VIP         01-02-2024",
            }));
  // The city text is padded to 15 characters: ST always starts 15 in.
  f.city = "Ely";
  // An empty ST keeps its cell too: 15 for the city, 4 for ST and 1 space put the ZIP after 20
  // characters.
  f.st = "";
  EXPECT_EQ(ComposeListingEntry(34, Label(f))[4],
            "Ely                 62701-1234  FAIR        VIP         01-02-2024");
}

TEST(ComposeListingEntry, OtherFormsHaveNoEntry) {
  EXPECT_TRUE(ComposeListingEntry(1, Label(FullFields())).empty());
  EXPECT_TRUE(ComposeListingEntry(32, Label(FullFields())).empty());
}

LabelFileState File(const std::string& name, int32_t count) {
  LabelFileState f;
  f.LabelFileName = name;
  f.RecordCount = count;
  f.LastEditDate = "03-14-2024";
  return f;
}

const std::string kRule = " ------------------------------------------------------------------";
const std::string kBlank(10, ' ');

TEST(PrintListingHeader, EveryLineEndsInColumn68) {
  EXPECT_EQ(PrintListingHeader(File("B:YOURFILE.LKF", 123), "05-01-2024", SortOrderText(3)),
            (Lines{
                kRule,
                "[ filename: B:YOURFILE.LKF    no. labels: 123                      ]",
                "[                            LAST EDIT DATE: 03-14-2024            ]",
                "[ this listing ->date printed 05-01-2024                           ]",
                "[              ->labels printing by ZIP         ***                ]",
                kRule,
                kBlank,
                kBlank,
            }));
}

// Orders 1 to 6 have texts of their own; 0, 7 and -1, just outside and below that range, fall back
// to the sort line.
TEST(PrintListingHeader, OrderTexts) {
  const std::pair<int, const char*> orders[] = {
      {1, "SORT LINE   ***"}, {2, "ST          ***"}, {3, "ZIP         ***"},
      {4, "TELEPHONE   ***"}, {5, "ACTION DATE ***"}, {6, "KEYWORD     ***"},
      {0, "SORT LINE   ***"}, {7, "SORT LINE   ***"}, {-1, "SORT LINE   ***"},
  };
  for (const auto& [order, text] : orders) {
    EXPECT_EQ(SortOrderText(order), text) << order;
    // Index 4 is the order line only while the file name fits on one line, as this short one does.
    EXPECT_EQ(PrintListingHeader(File("A:X.LKF", 1), "05-01-2024", SortOrderText(order))[4],
              Pad(std::string("[              ->labels printing by ") + text, 67) + "]")
        << order;
  }
}

// A line whose text reaches past column 67 is ended there and its "]"
// stands alone in column 68 of the next line.
TEST(PrintListingHeader, LongFileNamePutsTheBracketOnALineOfItsOwn) {
  struct Case {
    std::string name;
    int32_t count;
    Lines line2;
  };
  const std::string own(67, ' ');
  // A positive count has a space on both sides, five characters for 123; a minus sign takes the
  // place of the leading space.
  const Case cases[] = {
      // 12 + 35 + 4 + 11 + 5 = 67 characters: "]" still fits in 68.
      {std::string(35, 'N'), 123,
       {"[ filename: " + std::string(35, 'N') + "    no. labels: 123 ]"}},
      // One character more.
      {std::string(36, 'N'), 123,
       {"[ filename: " + std::string(36, 'N') + "    no. labels: 123 ", own + "]"}},
      {std::string(90, 'N'), -7,
       {"[ filename: " + std::string(90, 'N') + "    no. labels:-7 ", own + "]"}},
  };
  for (const auto& c : cases) {
    const Lines got = PrintListingHeader(File(c.name, c.count), "05-01-2024", SortOrderText(1));
    // Seven lines stand besides the file name's: two rules, three bracketed lines and two blanks.
    // A name that runs over makes nine in all.
    ASSERT_EQ(got.size(), 7 + c.line2.size()) << c.name.size();
    EXPECT_EQ(Lines(got.begin() + 1, got.begin() + 1 + c.line2.size()), c.line2) << c.name.size();
    EXPECT_EQ(got[1 + c.line2.size()],
              "[                            LAST EDIT DATE: 03-14-2024            ]");
  }
}

}  // namespace
}  // namespace qs
