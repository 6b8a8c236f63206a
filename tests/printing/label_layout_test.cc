#include "printing/label_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/layout_fixture.h"

namespace qs {
namespace {

using testing::Fields;
using testing::FullFields;
using testing::Label;
using testing::Pad;
using Lines = std::vector<std::string>;

PrintGeometry Geometry(int form, int label_lines, int across = 1) {
  PrintGeometry g;
  g.FormNumber = form;
  g.LabelLines = label_lines;
  g.Across = across;
  return g;
}

PrintSettings Items(std::array<int16_t, 10> lines) {
  PrintSettings s;
  s.ItemLine = lines;
  return s;
}

Fields Address(const std::string& a1, const std::string& a2, const std::string& a3) {
  Fields f;
  f.addr1 = a1;
  f.addr2 = a2;
  f.addr3 = a3;
  f.city = "Springfield";
  f.st = "IL";
  f.zip = "62701";
  return f;
}

// The first blank line is closed up, and only that one.
TEST(ComposeLabel, ClosesTheFirstGapOnly) {
  const PrintSettings s;  // address lines 1-3 and city ST ZIP on lines 1-4
  EXPECT_EQ(ComposeLabel(1, Label(Address("John Smith", "", "12 Elm Street")), s, Geometry(1, 5)),
            (Lines{Pad("John Smith"), Pad("12 Elm Street"), Pad("Springfield IL 62701"), Pad(""),
                   Pad("")}));
  EXPECT_EQ(ComposeLabel(1, Label(Address("John Smith", "", "")), s, Geometry(1, 5)),
            (Lines{Pad("John Smith"), Pad(""), Pad("Springfield IL 62701"), Pad(""), Pad("")}));
  // A blank first line moves everything up.
  EXPECT_EQ(ComposeLabel(1, Label(Address("", "Acme", "12 Elm")), s, Geometry(1, 4)),
            (Lines{Pad("Acme"), Pad("12 Elm"), Pad("Springfield IL 62701"), Pad("")}));
}

// Two items on one line: the one later in the order keyword, action date,
// comment, telephone, sort line, ad line, city ST ZIP, address 3, 2, 1 wins.
TEST(ComposeLabel, WinnerOfASharedLine) {
  struct Case {
    const char* what;
    std::array<int16_t, 10> lines;
    std::string line1;
  };
  const Case cases[] = {
      {"address line 1 over the ad line", {1, 0, 0, 0, 1, 0, 0, 0, 0, 0}, "John Smith"},
      {"address line 1 over all", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, "John Smith"},
      {"address line 3 over city ST ZIP", {0, 0, 1, 1, 0, 0, 0, 0, 0, 0}, "12 Elm Street"},
      {"ad line over sort line", {0, 0, 0, 0, 1, 1, 0, 0, 0, 0}, "one-line advertising message"},
      {"telephone over keyword", {0, 0, 0, 0, 0, 0, 1, 0, 0, 1}, "(217) 555-0134"},
      {"comment over action date", {0, 0, 0, 0, 0, 0, 0, 1, 1, 0}, "met at the spring fair, call"},
      {"action date alone", {0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, "24-05-01"},
      {"keyword alone", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, "CUSTOMER"},
      {"sort line alone", {0, 0, 0, 0, 0, 1, 0, 0, 0, 0}, "SMITH JOHN"},
      {"city ST ZIP keeps the ZIP's width", {0, 0, 0, 1, 0, 0, 0, 0, 0, 0}, "Springfield IL 62701-1234"},
  };
  for (const auto& c : cases) {
    const Lines got = ComposeLabel(1, Label(FullFields()), Items(c.lines), Geometry(1, 2));
    ASSERT_EQ(got.size(), 2u) << c.what;
    EXPECT_EQ(got[0], Pad(c.line1)) << c.what;
  }
}

TEST(ComposeLabel, ItemsThatPrintNothing) {
  Fields f = FullFields();
  f.date = "  -  -  ";
  PrintSettings s = Items({0, 0, 0, 0, 0, 0, 0, 0, 1, 2});
  s.KeywordChoice = 0;
  // The empty action date is 8 spaces and the gap it leaves is closed; the
  // keyword line without a keyword choice is blank too.
  EXPECT_EQ(ComposeLabel(1, Label(f), s, Geometry(1, 3)), (Lines{Pad(""), Pad(""), Pad("")}));
  // Lines 0 and beyond LabelLines are not printed.
  s = Items({3, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(ComposeLabel(1, Label(f), s, Geometry(1, 2)), (Lines{Pad(""), Pad("")}));
}

TEST(ComposeLabel, CityAndStAreCutAndTrimmed) {
  Fields f = Address("A", "B", "C");
  f.city = "San Bernardinos";  // 15: the 15th character is dropped
  f.st = "ABCDE";
  f.zip = "12345";
  const Lines got = ComposeLabel(1, Label(f), Items({0, 0, 0, 1, 0, 0, 0, 0, 0, 0}), Geometry(1, 1));
  EXPECT_EQ(got, (Lines{Pad("San Bernardino ABCD 12345")}));
}

// Cuts and centring by position and form.
TEST(ComposeLabel, CutsAndCentring) {
  struct Case {
    const char* what;
    int form, position;
    std::string line1;
  };
  const std::string sort = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";  // 30 characters
  const Case cases[] = {
      {"positions 1-3 keep 30", 4, 3, sort},
      {"position 4 cuts to 28", 4, 4, sort.substr(0, 28)},
      {"form 10 cuts to 24", 10, 1, sort.substr(0, 24)},
      {"form 11 position 4 cuts to 24", 11, 4, sort.substr(0, 24)},
      {"full line is not moved on form 19", 19, 1, sort},
  };
  Fields f;
  f.sort = sort;
  for (const auto& c : cases) {
    const Lines got =
        ComposeLabel(c.position, Label(f), Items({0, 0, 0, 0, 0, 1, 0, 0, 0, 0}), Geometry(c.form, 1, 4));
    EXPECT_EQ(got, (Lines{c.line1})) << c.what;
  }
}

TEST(ComposeLabel, FormsNineteenAndTwentyCentreEachLine) {
  Fields f = Address("ABC", "John Smith", "");
  for (int form : {19, 20}) {
    const Lines got = ComposeLabel(1, Label(f), PrintSettings(), Geometry(form, 4));
    EXPECT_EQ(got, (Lines{std::string(13, ' ') + "ABC" + std::string(14, ' '),
                          std::string(10, ' ') + "John Smith" + std::string(10, ' '),
                          std::string(5, ' ') + "Springfield IL 62701" + std::string(5, ' '),
                          std::string(30, ' ')}))
        << "form " << form;
  }
}

TEST(ComposeLabel, MailerPutsTheReturnAddressBesideTheAddress) {
  PrintSettings s = Items({1, 2, 3, 4, 0, 6, 0, 0, 0, 0});
  s.ReturnAddress = {Pad("Quillstone Books"), Pad("PO Box 12"), Pad("Dover DE 19901"), Pad("")};
  const Fields f = FullFields();
  const std::string eight(8, ' '), indent(38, ' ');
  // Line 5 is blank, so the sort line of line 6 is moved up to it.
  s.PrintReturnAddress = 1;
  EXPECT_EQ(ComposeLabel(1, Label(f), s, Geometry(30, 6)),
            (Lines{Pad("Quillstone Books") + eight + Pad("John Smith"),
                   Pad("PO Box 12") + eight + Pad("Acme Tools Ltd"),
                   Pad("Dover DE 19901") + eight + Pad("12 Elm Street"),
                   Pad("") + eight + Pad("Springfield IL 62701-1234"),
                   indent + Pad("SMITH JOHN"), indent + Pad("")}));
  // Without the return address every line stands 38 columns in.
  s.PrintReturnAddress = 0;
  EXPECT_EQ(ComposeLabel(1, Label(f), s, Geometry(30, 6)),
            (Lines{indent + Pad("John Smith"), indent + Pad("Acme Tools Ltd"),
                   indent + Pad("12 Elm Street"), indent + Pad("Springfield IL 62701-1234"),
                   indent + Pad("SMITH JOHN"), indent + Pad("")}));
  // A label shorter than the return address shows only its own lines.
  s.PrintReturnAddress = 1;
  EXPECT_EQ(ComposeLabel(1, Label(f), s, Geometry(30, 2)),
            (Lines{Pad("Quillstone Books") + eight + Pad("John Smith"),
                   Pad("PO Box 12") + eight + Pad("Acme Tools Ltd")}));
}

// However the measurements were made, a label never has more lines than
// the row buffer holds for its position.
TEST(ComposeLabel, NeverOutgrowsTheRowBuffer) {
  const PrintSettings s = Items({1, 2, 3, 4, 0, 0, 0, 0, 0, 99});
  const LabelRecord r = Label(FullFields());
  EXPECT_EQ(ComposeLabel(1, r, s, Geometry(1, 500, 1)).size(), 40u);
  EXPECT_EQ(ComposeLabel(4, r, s, Geometry(1, 500, 4)).size(), 10u);
  EXPECT_EQ(ComposeLabel(1, r, s, Geometry(1, 12, 9)).size(), 10u);
  EXPECT_EQ(ComposeLabel(1, r, s, Geometry(1, -3, 1)).size(), 0u);
  // The custom form's item line 99 is beyond the 40 lines: not printed.
  PrintSettings custom = s;
  custom.FormNumber = 32;
  custom.CustomForm = {66, 0, 0, 0, 0};
  const PrintGeometry g = ComputePrintGeometry(
      testing::Description("Custom", {5, 3, 0, 1, 0, 2, 0, 0, 0, 2, 1, 0}), custom);
  const Lines got = ComposeLabel(1, r, custom, g);
  ASSERT_EQ(got.size(), 40u);
  EXPECT_EQ(got[3], Pad("Springfield IL 62701-1234"));
  for (size_t i = 4; i < got.size(); ++i) EXPECT_EQ(got[i], Pad("")) << i;
}

}  // namespace
}  // namespace qs
