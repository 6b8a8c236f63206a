// The table of label stock and the one type size a run's labels get on it.
#include "platform/label_stock.h"

#include <gtest/gtest.h>

#include "platform/label_sheet_layout.h"

namespace qs {
namespace {

TEST(LabelStock, NamesAreFoundInAnyCaseAndUnknownOnesAreNot) {
  ASSERT_NE(FindLabelStock("l7163"), nullptr);
  EXPECT_EQ(FindLabelStock("l7163")->name, "L7163");
  EXPECT_EQ(FindLabelStock("5160")->labels(), 30);
  EXPECT_EQ(FindLabelStock("5999"), nullptr);
  EXPECT_EQ(FindLabelStock(""), nullptr);
  EXPECT_EQ(LabelStocks().size(), 13u);
  EXPECT_NE(LabelStockNames().find("5160, 5161"), std::string::npos);
}

// Every sheet's labels lie on its paper, and the A4 sheets are laid out
// symmetrically as their makers draw them: a typo in the table shows here.
TEST(LabelStock, EverySheetFitsItsPaperAndA4SheetsAreCentred) {
  for (const LabelStock& s : LabelStocks()) {
    SCOPED_TRACE(s.name);
    const SheetRect last = LabelRect(s, s.labels());
    EXPECT_GT(s.left, 0);
    EXPECT_GT(s.top, 0);
    EXPECT_LT(last.x + last.width, s.paper().width_in * 72);
    EXPECT_LT(last.y + last.height, s.paper().height_in * 72);
    EXPECT_GE(s.pitch_x, s.width);
    EXPECT_GE(s.pitch_y, s.height - 1e-9);
    if (s.a4) {
      EXPECT_NEAR(s.left, s.paper().width_in * 72 - (last.x + last.width), 0.2);
      EXPECT_NEAR(s.top, s.paper().height_in * 72 - (last.y + last.height), 0.2);
    }
  }
  // Position 4 of 5160 is the second row's first label.
  const SheetRect r = LabelRect(*FindLabelStock("5160"), 4);
  EXPECT_DOUBLE_EQ(r.x, 0.1875 * 72);
  EXPECT_DOUBLE_EQ(r.y, 1.5 * 72);
}

TEST(LabelStock, TheSheetFormsOwnStockOnA4IsTheClosestWithTheSameAcross) {
  struct Case {
    const char *letter, *a4;
  } cases[] = {{"5161", "L7162"}, {"5160", "L7160"}, {"5196", "L7161"}};
  for (const Case& c : cases) {
    EXPECT_EQ(OwnStockOn(c.letter, false).name, c.letter);
    EXPECT_EQ(OwnStockOn(c.letter, true).name, c.a4) << c.letter;
  }
}

// The size: 10 characters an inch where 30 of them and the lines fit,
// smaller where they do not (2-5/8 inch less the clearances is 25
// columns), never below 6 points (then cut).
TEST(LabelSheetLayout, TypeIsFullSizeWhereItFitsAndNeverBelowSixPoints) {
  const FontMetrics font;  // 0.6 em a character
  const double full = 7.2 / font.advance;
  struct Case {
    const char* stock;
    int lines;
    bool full_size;
    int columns;  // characters a line can hold
  } cases[] = {
      {"5160", 5, false, 30}, {"5161", 4, true, 30},  {"L7163", 5, true, 30},
      {"5167", 4, false, 30}, {"L7651", 4, false, 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stock);
    const LabelStock& s = *FindLabelStock(c.stock);
    const LabelType t = ChooseLabelType(s, font, 30, c.lines);
    EXPECT_EQ(t.size == full, c.full_size) << t.size;
    EXPECT_GE(t.size, kSmallestType);
    EXPECT_EQ(t.columns, c.columns);
    EXPECT_EQ(t.lines, c.lines);
    EXPECT_NEAR(t.advance, t.size * font.advance, 1e-9);
    // The block fits the smallest text area of the sheet.
    const SheetRect a = LabelTextArea(s, 1);
    EXPECT_LE(t.columns * t.advance, a.width + 1e-6);
  }
  // Too many lines for the smallest type: the ones that fit are drawn.
  const LabelType crowded = ChooseLabelType(*FindLabelStock("5167"), font, 30, 10);
  EXPECT_DOUBLE_EQ(crowded.size, kSmallestType);
  EXPECT_LT(crowded.lines, 10);
}

// Labels go to positions in order; a full sheet is a page; the outlines
// are there only when asked for.
TEST(LabelSheetLayout, PositionsFillInOrderAndAFullSheetIsAPage) {
  const LabelStock& s = *FindLabelStock("5163");  // 2 x 5
  for (bool outlines : {false, true}) {
    LabelSheetComposer c(s, FontMetrics{}, 30, 4, outlines);
    for (int k = 1; k <= 11; ++k) c.Put({k == 3 ? "" : "L" + std::to_string(k)});
    auto pages = c.TakePages();
    ASSERT_EQ(pages.size(), 1u);
    c.Finish();
    auto rest = c.TakePages();
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(pages[0].texts.size(), 9u);  // the blank label draws nothing
    EXPECT_EQ(rest[0].texts.size(), 1u);
    EXPECT_EQ(pages[0].outlines.size(), outlines ? 10u : 0u);
    const SheetRect second = LabelTextArea(s, 2);
    EXPECT_GE(pages[0].texts[1].x, second.x);
    EXPECT_EQ(pages[0].texts[1].text, "L2");
    EXPECT_EQ(pages[0].texts[2].text, "L4");
  }
}

}  // namespace
}  // namespace qs
