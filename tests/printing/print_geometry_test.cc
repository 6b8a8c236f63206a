/*
 * Checks how a form description and the print settings become the measurements of a print run. The
 * main test walks one table: each row's settings fill a PrintSettings, its twelve numbers go
 * through Description into ComputePrintGeometry, and the result is compared field by field. A
 * second test follows custom form 32, whose vertical layout comes from CustomForm rather than from
 * the description, and a third covers Spaces.
 */
#include "printing/print_geometry.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "printing/layout_fixture.h"

namespace qs {
namespace {

using testing::Description;

// Measurements in the order of the description:
//   SL DL TL AC GW RM RG MM MG AM LG RS
constexpr std::array<int, 12> kOneAcross = {5, 3, 0, 1, 0, 0, 0, 0, 0, 2, 1, 0};
// The 10 rows per sheet become 9 on form 9 and 8 on form 10 when the laser switch is 1. With the
// switch at 0, or on form 2, they stay 10.
constexpr std::array<int, 12> kLaserSheet = {5, 3, 3, 3, 3, 0, 0, 0, 0, 2, 1, 10};
constexpr std::array<int, 12> kDiskSheet = {8, 8, 3, 3, 4, 0, 0, 0, 0, 0, 10, 3};
constexpr std::array<int, 12> kCustom = {5, 3, 0, 1, 0, 2, 0, 0, 0, 2, 1, 0};
// Double spacing leaves the label lines and gap of a listing alone and lowers its rows per page
// instead: 50 become 27 here on form 33, and 7 become 5 for kFiveLine on form 34.
constexpr std::array<int, 12> kOneLine = {1, 1, 6, 1, 0, 0, 0, 0, 0, 4, 0, 50};
constexpr std::array<int, 12> kFiveLine = {5, 5, 6, 1, 0, 0, 0, 0, 0, 4, 2, 7};
// Both limits apply here: 7 across is cut to 4, and LabelLines to 10, while SingleLines and
// DoubleLines keep the 12 of the description.
constexpr std::array<int, 12> kTooWide = {12, 12, 0, 7, 1, 0, 0, 0, 0, 2, 1, 0};
// All zeros still give one label across. RowsPerSheet stays 0 on form 1, but on laser form 10 the
// reduction stops at 1 instead of going below zero.
constexpr std::array<int, 12> kNone = {};

// The order differs from the measurement arrays: LabelLines, the count chosen by the spacing,
// comes first, and MessageGap is absent. Rows are filled by position, so a new field must go into
// each row at the same place.
struct Expected {
  int LabelLines, SingleLines, DoubleLines, TopLines, Across, GapWidth, ReturnMargin, ReturnGap,
      MessageMargin, AddressMargin, LabelGap, RowsPerSheet;
};

struct GeometryCase {
  const char* what;
  int form;
  std::array<int, 12> measurements;
  int spacing, laser, return_address;
  std::array<int16_t, 10> item_lines;
  std::array<int16_t, 5> custom;  // FormLines, AddressOver, AddressDown, ReturnOver, ReturnDown
  Expected want;
};

constexpr std::array<int16_t, 10> kStd = {1, 2, 3, 4, 0, 0, 0, 0, 0, 0};
constexpr std::array<int16_t, 10> kNoItems = {};
constexpr std::array<int16_t, 10> kItem99 = {1, 2, 3, 4, 0, 0, 0, 0, 0, 99};
constexpr std::array<int16_t, 10> kItem20 = {1, 2, 3, 4, 0, 0, 0, 0, 0, 20};
constexpr std::array<int16_t, 10> kNegative = {-5, -1, -7, -2, -3, -3, -3, -3, -3, -3};
constexpr std::array<int16_t, 5> kNoCustom = {};
// The highest item line in kStd is 4, so the gap is 24 - 6 - 4 = 14. With a return address the top
// is 1 and ReturnGap is 6 - 1 - 4 = 1, which puts the address at the same height and leaves 14
// again.
constexpr std::array<int16_t, 5> kCard = {24, 10, 6, 2, 1};

const GeometryCase kCases[] = {
    // what                         form meas  sp la ra items     custom
    {"single spaced", 1, kOneAcross, 1, 0, 0, kStd, kNoCustom, {5, 5, 3, 0, 1, 0, 0, 0, 0, 2, 1, 0}},
    {"double spaced", 1, kOneAcross, 2, 0, 0, kStd, kNoCustom, {3, 5, 3, 0, 1, 0, 0, 0, 0, 2, 1, 0}},
    {"spacing 3 is single", 1, kOneAcross, 3, 0, 0, kStd, kNoCustom, {5, 5, 3, 0, 1, 0, 0, 0, 0, 2, 1, 0}},
    {"laser form 9", 9, kLaserSheet, 1, 1, 0, kStd, kNoCustom, {5, 5, 3, 3, 3, 3, 0, 0, 0, 2, 1, 9}},
    {"laser form 10", 10, kLaserSheet, 1, 1, 0, kStd, kNoCustom, {5, 5, 3, 3, 3, 3, 0, 0, 0, 2, 1, 8}},
    {"laser form 11", 11, kDiskSheet, 1, 1, 0, kStd, kNoCustom, {8, 8, 8, 3, 3, 4, 0, 0, 0, 0, 10, 2}},
    {"form 10 no laser", 10, kLaserSheet, 1, 0, 0, kStd, kNoCustom, {5, 5, 3, 3, 3, 3, 0, 0, 0, 2, 1, 10}},
    {"laser off the sheets", 2, kLaserSheet, 1, 1, 0, kStd, kNoCustom, {5, 5, 3, 3, 3, 3, 0, 0, 0, 2, 1, 10}},
    {"one-line listing double", 33, kOneLine, 2, 0, 0, kStd, kNoCustom, {1, 1, 1, 6, 1, 0, 0, 0, 0, 4, 0, 27}},
    {"one-line listing single", 33, kOneLine, 1, 0, 0, kStd, kNoCustom, {1, 1, 1, 6, 1, 0, 0, 0, 0, 4, 0, 50}},
    {"five-line listing double", 34, kFiveLine, 2, 0, 0, kStd, kNoCustom, {5, 5, 5, 6, 1, 0, 0, 0, 0, 4, 2, 5}},
    // Custom form 24 lines, address 10 over and 6 down, return 2 over and 1 down.
    {"custom, no return address", 32, kCustom, 1, 0, 0, kStd, kCard, {4, 4, 4, 6, 1, 0, 2, 1, 0, 10, 14, 0}},
    {"custom, return address", 32, kCustom, 1, 0, 1, kStd, kCard, {4, 4, 4, 1, 1, 0, 2, 1, 0, 10, 14, 0}},
    {"custom, double spaced", 32, kCustom, 2, 0, 0, kStd, kCard, {4, 4, 4, 6, 1, 0, 2, 1, 0, 10, 14, 0}},
    {"custom, no items", 32, kCustom, 1, 0, 0, kNoItems, kCard, {0, 0, 0, 6, 1, 0, 2, 1, 0, 10, 18, 0}},
    // An item line past the row buffer is not printed; the label still
    // advances FormLines lines from top line to top line.
    {"custom, item line 99", 32, kCustom, 1, 0, 0, kItem99, kCard, {40, 40, 40, 6, 1, 0, 2, 1, 0, 10, -22, 0}},
    {"custom, item lines below 0", 32, kCustom, 1, 0, 0, kNegative, kCard, {0, 0, 0, 6, 1, 0, 2, 1, 0, 10, 18, 0}},
    {"custom, margins below 0", 32, kCustom, 1, 0, 0, kStd, {24, -3, 6, -1, 1}, {4, 4, 4, 6, 1, 0, 0, 1, 0, 0, 14, 0}},
    {"custom, more lines than the form", 32, kCustom, 1, 0, 0, kStd, {3, 0, 6, 0, 0}, {4, 4, 4, 6, 1, 0, 0, 2, 0, 0, -7, 0}},
    {"custom, 3 across in the table", 32, {5, 3, 0, 3, 0, 2, 0, 0, 0, 2, 1, 0}, 1, 0, 0, kItem20, kCard, {10, 10, 10, 6, 3, 0, 2, 1, 0, 10, 8, 0}},
    {"more than 4 across", 1, kTooWide, 1, 0, 0, kStd, kNoCustom, {10, 12, 12, 0, 4, 1, 0, 0, 0, 2, 1, 0}},
    {"blank description", 1, kNone, 1, 0, 0, kStd, kNoCustom, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
    {"blank sheet form", 10, kNone, 1, 1, 0, kStd, kNoCustom, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}},
};

TEST(PrintGeometry, MeasurementsOfARun) {
  for (const auto& c : kCases) {
    // Built afresh for each row, so no setting carries over from the row before.
    PrintSettings s;
    s.FormNumber = static_cast<int16_t>(c.form);
    s.LineSpacing = static_cast<int16_t>(c.spacing);
    s.LaserPrinter = static_cast<int16_t>(c.laser);
    s.PrintReturnAddress = static_cast<int16_t>(c.return_address);
    s.ItemLine = c.item_lines;
    s.CustomForm = c.custom;
    const PrintGeometry g = ComputePrintGeometry(Description("A form", c.measurements), s);
    const Expected& w = c.want;
    SCOPED_TRACE(c.what);
    EXPECT_EQ(g.FormNumber, c.form);
    EXPECT_EQ(g.LabelLines, w.LabelLines);
    EXPECT_EQ(g.SingleLines, w.SingleLines);
    EXPECT_EQ(g.DoubleLines, w.DoubleLines);
    EXPECT_EQ(g.TopLines, w.TopLines);
    EXPECT_EQ(g.Across, w.Across);
    EXPECT_EQ(g.GapWidth, w.GapWidth);
    EXPECT_EQ(g.ReturnMargin, w.ReturnMargin);
    EXPECT_EQ(g.ReturnGap, w.ReturnGap);
    EXPECT_EQ(g.MessageMargin, w.MessageMargin);
    EXPECT_EQ(g.AddressMargin, w.AddressMargin);
    EXPECT_EQ(g.LabelGap, w.LabelGap);
    EXPECT_EQ(g.RowsPerSheet, w.RowsPerSheet);
  }
}

// The custom form keeps the gaps its description gives it.
TEST(PrintGeometry, CustomFormKeepsTheTablesMessageGap) {
  PrintSettings s;
  s.FormNumber = 32;
  s.CustomForm = {30, 5, 8, 3, 2};
  const PrintGeometry g =
      ComputePrintGeometry(Description("Custom", {5, 3, 0, 1, 9, 2, 0, 7, 4, 2, 1, 6}), s);
  EXPECT_EQ(g.MessageGap, 4);
  EXPECT_EQ(g.RowsPerSheet, 6);
  // The 9 and 7 that the description gives for these two are dropped on the custom form.
  EXPECT_EQ(g.GapWidth, 0);
  EXPECT_EQ(g.MessageMargin, 0);
  // From the top: ReturnDown lines, 4 return-address lines, ReturnGap, and
  // the address AddressDown lines down.
  s.PrintReturnAddress = 1;
  const PrintGeometry r = ComputePrintGeometry(Description("Custom", kCustom), s);
  EXPECT_EQ(r.TopLines + 4 + r.ReturnGap, 8);
  // LabelGap takes up whatever LabelLines leaves of the 30 form lines, so this sum holds for
  // whichever item lines the default settings have.
  EXPECT_EQ(r.TopLines + 4 + r.ReturnGap + r.LabelLines + r.LabelGap, 30);
}

TEST(PrintGeometry, SpacesOfACount) {
  EXPECT_EQ(Spaces(3), "   ");
  EXPECT_EQ(Spaces(0), "");
  // A negative count must not reach a string length unchecked, since converted to size_t it would
  // be enormous.
  EXPECT_EQ(Spaces(-4), "");
}

}  // namespace
}  // namespace qs
