#include "platform/label_sheet_layout.h"

#include <algorithm>
#include <cmath>

namespace qs {
namespace {

constexpr double kRoundingRoom = 0.25;  // points

// 10 characters and 6 lines an inch.
constexpr double kFullAdvance = 72.0 / 10;
constexpr double kFullPitch = 72.0 / 6;

// The height of `lines` lines of type `size` whose lines are `pitch` apart:
// from the top of the first line's box to the bottom of the last one's.
double BlockHeight(int lines, double size, double pitch, const FontMetrics& f) {
  return (lines - 1) * pitch + (f.ascent + f.descent) * size;
}

}  // namespace

SheetRect LabelTextArea(const LabelStock& stock, int position) {
  const SheetRect r = LabelRect(stock, position);
  const PaperSize paper = stock.paper();
  // A quarter point more, so that a spooler's rounding of the page's
  // coordinates does not bring a character closer than the clearance.
  const double label = kLabelClearance + kRoundingRoom, edge = kPaperClearance + kRoundingRoom;
  const double left = std::max(r.x + label, edge);
  const double top = std::max(r.y + label, edge);
  const double right = std::min(r.x + r.width - label, paper.width_in * 72 - edge);
  const double bottom = std::min(r.y + r.height - label, paper.height_in * 72 - edge);
  return {left, top, std::max(right - left, 0.0), std::max(bottom - top, 0.0)};
}

LabelType ChooseLabelType(const LabelStock& stock, const FontMetrics& font, int columns,
                          int lines) {
  columns = std::max(columns, 1);
  lines = std::max(lines, 1);
  // The narrowest and lowest text area of the sheet bounds the one size.
  double width = 1e9, height = 1e9;
  for (int p = 1; p <= stock.labels(); ++p) {
    const SheetRect a = LabelTextArea(stock, p);
    width = std::min(width, a.width);
    height = std::min(height, a.height);
  }
  // At scale s of the full size, a character is s x 7.2 points wide and a
  // line s x 12 points high.
  const double full_size = kFullAdvance / font.advance;
  const double box = (font.ascent + font.descent) * full_size;
  double scale = std::min(1.0, width / (columns * kFullAdvance));
  scale = std::min(scale, height / ((lines - 1) * kFullPitch + box));
  scale = std::max(scale, kSmallestType / full_size);
  LabelType t;
  t.size = scale * full_size;
  t.advance = scale * kFullAdvance;
  t.pitch = scale * kFullPitch;
  // A hair of slack so a size computed to fit exactly still counts.
  t.columns = std::min(columns, static_cast<int>(std::floor(width / t.advance + 1e-9)));
  t.lines = lines;
  while (t.lines > 1 && BlockHeight(t.lines, t.size, t.pitch, font) > height + 1e-9) --t.lines;
  return t;
}

LabelSheetComposer::LabelSheetComposer(const LabelStock& stock, const FontMetrics& font,
                                       int columns, int lines, bool outlines)
    : stock_(stock), font_(font), type_(ChooseLabelType(stock, font, columns, lines)),
      outlines_(outlines) {}

void LabelSheetComposer::StartPage() {
  page_ = PlacedPage{};
  const PaperSize paper = stock_.paper();
  page_.width_pt = paper.width_in * 72;
  page_.height_pt = paper.height_in * 72;
  if (outlines_)
    for (int p = 1; p <= stock_.labels(); ++p) page_.outlines.push_back(LabelRect(stock_, p));
  open_ = true;
}

void LabelSheetComposer::Put(const std::vector<std::string>& lines) {
  if (!open_) StartPage();
  const SheetRect area = LabelTextArea(stock_, position_);
  // The text block stands in the area's top-left corner, moved in by up to
  // another 1/16 inch where the label leaves room.
  const double block_w = type_.columns * type_.advance;
  const int drawn = std::min(static_cast<int>(lines.size()), type_.lines);
  const double block_h = BlockHeight(type_.lines, type_.size, type_.pitch, font_);
  const double x = area.x + std::clamp((area.width - block_w) / 2, 0.0, kLabelClearance);
  const double y = area.y + std::clamp((area.height - block_h) / 2, 0.0, kLabelClearance);
  for (int i = 0; i < drawn; ++i) {
    std::string text = lines[static_cast<size_t>(i)];
    text.erase(text.find_last_not_of(' ') + 1);
    if (text.size() > static_cast<size_t>(type_.columns)) text.resize(type_.columns);
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    page_.texts.push_back({x + first * type_.advance,
                           y + font_.ascent * type_.size + i * type_.pitch, type_.size,
                           text.substr(first)});
  }
  if (++position_ > stock_.labels()) {
    done_.push_back(std::move(page_));
    open_ = false;
    position_ = 1;
  }
}

void LabelSheetComposer::Finish() {
  if (open_) done_.push_back(std::move(page_));
  open_ = false;
  position_ = 1;
}

std::vector<PlacedPage> LabelSheetComposer::TakePages() {
  std::vector<PlacedPage> pages;
  pages.swap(done_);
  return pages;
}

}  // namespace qs
