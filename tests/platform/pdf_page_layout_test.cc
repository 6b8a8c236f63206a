// Printer text onto pages: where lines and columns land, when a page ends,
// and which sheet a page needs.
#include "platform/pdf_page_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qs {
namespace {

std::vector<LaidOutPage> Lay(const std::string& bytes, PaperSize paper = kLetterPaper) {
  PageComposer c(paper);
  c.Feed(bytes);
  c.Finish();
  return c.TakePages();
}

std::string Lines(int n, const std::string& text = "x") {
  std::string s;
  for (int i = 0; i < n; ++i) s += text + "\r\n";
  return s;
}

// With a margin each sheet holds what fits inside it: 1/4 inch all round
// leaves 8 by 10-1/2 inches of Letter (80 columns, 63 lines).
TEST(PageComposerTest, SheetsHoldWholeColumnsAndLinesAtTenAndSix) {
  struct Case {
    PaperSize paper;
    double margin;
    int upright_cols, upright_lines, turned_cols, turned_lines, wide_cols, wide_lines;
  } cases[] = {{kLetterPaper, 0, 85, 66, 110, 51, 148, 66},
               {kA4Paper, 0, 82, 70, 116, 49, 148, 66},
               {kLetterPaper, 0.25, 80, 63, 105, 48, 143, 63},
               {kA4Paper, 0.25, 77, 67, 111, 46, 143, 63}};
  for (const auto& c : cases) {
    PageComposer p(c.paper, c.margin);
    EXPECT_EQ(p.Columns(SheetKind::kUpright), c.upright_cols);
    EXPECT_EQ(p.Lines(SheetKind::kUpright), c.upright_lines);
    EXPECT_EQ(p.Columns(SheetKind::kTurned), c.turned_cols);
    EXPECT_EQ(p.Lines(SheetKind::kTurned), c.turned_lines);
    EXPECT_EQ(p.Columns(SheetKind::kWideCarriage), c.wide_cols);
    EXPECT_EQ(p.Lines(SheetKind::kWideCarriage), c.wide_lines);
    // The lines of the sheet a line of that width needs.
    EXPECT_EQ(p.LinesFor(c.upright_cols), c.upright_lines);
    EXPECT_EQ(p.LinesFor(c.upright_cols + 1), c.turned_lines);
    EXPECT_EQ(p.LinesFor(c.turned_cols + 1), c.wide_lines);
  }
}

TEST(PageComposerTest, AMarginMovesTheGridAndKeepsWideLinesInside) {
  PageComposer c(kLetterPaper, 0.25);
  c.Feed(Lines(64) + std::string(150, 'w') + "\r\n");
  c.Finish();
  const auto pages = c.TakePages();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].lines.size(), 63u);  // the 64th line goes on the next page
  EXPECT_DOUBLE_EQ(pages[0].margin_pt, 18);
  // 150 columns and the margins on either side.
  EXPECT_DOUBLE_EQ(pages[1].width_pt, 150 * 7.2 + 36);
}

TEST(PageComposerTest, FormFeedsAndTheEndOfTheRunEndPages) {
  struct Case {
    const char* bytes;
    std::vector<std::vector<std::string>> pages;
  } cases[] = {
      {"a\r\n", {{"a"}}},                        // no form feed: still one page
      {"a\r\n\f", {{"a"}}},                      // ends with one: no blank page after
      {"a\fb\f\fc", {{"a"}, {"b"}, {}, {"c"}}},  // a form feed on an empty page feeds a sheet
      {"\r\n\r\nz", {{"", "", "z"}}},            // line ends alone move down
      {"", {}},
  };
  for (const auto& c : cases) {
    auto pages = Lay(c.bytes);
    ASSERT_EQ(pages.size(), c.pages.size()) << c.bytes;
    for (size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(pages[i].lines, c.pages[i]) << c.bytes;
  }
}

TEST(PageComposerTest, CarriageReturnStrikesOverWithoutErasing) {
  auto pages = Lay("abc\rX\r\nab\r  d\r\n");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].lines, (std::vector<std::string>{"Xbc", "abd"}));
}

TEST(PageComposerTest, ARunLongerThanThePageGoesOnAtTheTopOfTheNext) {
  auto pages = Lay(Lines(70));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].lines.size(), 66u);
  EXPECT_EQ(pages[1].lines.size(), 4u);
  // A form feed just as the paper ran onto a fresh page adds no blank one.
  EXPECT_EQ(Lay(Lines(66) + "\f" + "y").size(), 2u);
  EXPECT_EQ(Lay(Lines(66) + "\f").size(), 1u);
}

TEST(PageComposerTest, WideLinesTurnOrWidenThePageAtTheSameScale) {
  struct Case {
    int columns;
    SheetKind sheet;
    double width_pt, height_pt;
  } cases[] = {
      {85, SheetKind::kUpright, 612, 792},
      {86, SheetKind::kTurned, 792, 612},
      {110, SheetKind::kTurned, 792, 612},
      {132, SheetKind::kWideCarriage, 14.875 * 72, 792},
      {200, SheetKind::kWideCarriage, 200 * 7.2, 792},  // wider than any sheet: widened
  };
  for (const auto& c : cases) {
    // Spaces after the text do not make a line wide.
    auto pages = Lay(std::string(c.columns, 'w') + std::string(40, ' ') + "\r\n");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].sheet, c.sheet) << c.columns;
    EXPECT_DOUBLE_EQ(pages[0].width_pt, c.width_pt) << c.columns;
    EXPECT_DOUBLE_EQ(pages[0].height_pt, c.height_pt) << c.columns;
  }
}

TEST(PageComposerTest, ATurnedPageHoldsOnlyTheLinesThatFitIt) {
  const std::string wide(100, 'w');
  auto turned = Lay(Lines(60, wide));
  ASSERT_EQ(turned.size(), 2u);
  EXPECT_EQ(turned[0].lines.size(), 51u);
  EXPECT_EQ(turned[1].lines.size(), 9u);
  // Narrow lines beyond what a turned page holds stay an upright page; the
  // wide line that follows them begins the next page.
  auto split = Lay(Lines(60) + wide + "\r\n");
  ASSERT_EQ(split.size(), 2u);
  EXPECT_EQ(split[0].sheet, SheetKind::kUpright);
  EXPECT_EQ(split[0].lines.size(), 60u);
  EXPECT_EQ(split[1].sheet, SheetKind::kTurned);
  EXPECT_EQ(split[1].lines, std::vector<std::string>{wide});
}

TEST(PageComposerTest, PagesComeOutAsSoonAsTheyAreComplete) {
  PageComposer c(kLetterPaper);
  c.Feed("one\f");
  c.Feed("tw");
  EXPECT_EQ(c.TakePages().size(), 1u);
  c.Feed("o");
  c.Finish();
  auto last = c.TakePages();
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0].lines, std::vector<std::string>{"two"});
}

TEST(PaperNamedTest, A4InAnyCaseElseLetter) {
  EXPECT_DOUBLE_EQ(PaperNamed("a4").width_in, kA4Paper.width_in);
  EXPECT_DOUBLE_EQ(PaperNamed("A4").height_in, kA4Paper.height_in);
  for (const char* other : {"", "letter", "a5", "a4 "})
    EXPECT_DOUBLE_EQ(PaperNamed(other).width_in, kLetterPaper.width_in) << other;
}

}  // namespace
}  // namespace qs
