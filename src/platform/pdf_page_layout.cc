#include "platform/pdf_page_layout.h"

#include <algorithm>
#include <cmath>

namespace qs {
namespace {

// Whole columns or lines that fit a length in inches (a hair of slack so
// 8.5 inches is 85 columns despite rounding).
int Fitting(double inches, double per_inch) {
  return static_cast<int>(std::floor(inches * per_inch + 1e-6));
}

size_t PrintedWidth(const std::string& line) {
  const size_t last = line.find_last_not_of(' ');
  return last == std::string::npos ? 0 : last + 1;
}

}  // namespace

PaperSize PaperNamed(std::string_view name) {
  if (name.size() == 2 && (name[0] == 'a' || name[0] == 'A') && name[1] == '4')
    return kA4Paper;
  return kLetterPaper;
}

PageComposer::PageComposer(PaperSize paper, double margin_in) : margin_pt_(margin_in * 72) {
  auto sheet = [margin_in](double w, double h) {
    return Sheet{w * 72, h * 72, Fitting(w - 2 * margin_in, 10), Fitting(h - 2 * margin_in, 6)};
  };
  sheets_[0] = sheet(paper.width_in, paper.height_in);
  sheets_[1] = sheet(paper.height_in, paper.width_in);
  sheets_[2] = sheet(kWideCarriagePaper.width_in, kWideCarriagePaper.height_in);
}

SheetKind PageComposer::KindFor(size_t width) const {
  if (width <= static_cast<size_t>(Columns(SheetKind::kUpright))) return SheetKind::kUpright;
  if (width <= static_cast<size_t>(Columns(SheetKind::kTurned))) return SheetKind::kTurned;
  return SheetKind::kWideCarriage;
}

void PageComposer::Feed(std::string_view bytes) {
  for (char c : bytes) {
    switch (c) {
      case '\r':
        column_ = 0;
        started_ = true;
        break;
      case '\n':
        started_ = true;
        LineFeed();
        break;
      case '\f':
        // A form feed right after the paper ran onto a fresh page is
        // already at the top of one.
        if (!after_overflow_ || started_) EmitPage(pending_.size());
        line_ = column_ = 0;
        started_ = after_overflow_ = false;
        break;
      case '\0':  // a printer takes no space for a NUL
        break;
      default:
        Put(c);
    }
  }
}

void PageComposer::Put(char byte) {
  started_ = true;
  if (line_ >= pending_.size()) pending_.resize(line_ + 1);
  std::string& line = pending_[line_];
  if (column_ >= line.size()) line.resize(column_ + 1, ' ');
  // Struck over: a space leaves what is printed there.
  if (byte != ' ') line[column_] = byte;
  ++column_;
  if (byte == ' ' || column_ <= widest_) return;
  widest_ = column_;
  const SheetKind needed = KindFor(widest_);
  if (needed == kind_) return;
  if (line_ >= static_cast<size_t>(Lines(needed))) {
    // The lines above are more than the wider sheet holds: they stay a
    // page on their sheet and this line begins the next page.
    EmitPage(line_);
    line_ = 0;
  }
  kind_ = KindFor(widest_);
}

void PageComposer::LineFeed() {
  ++line_;
  const size_t fitting = static_cast<size_t>(Lines(kind_));
  if (line_ < fitting) return;
  EmitPage(std::min(fitting, pending_.size()));
  line_ -= fitting;
  started_ = false;
  after_overflow_ = true;
}

void PageComposer::EmitPage(size_t count) {
  LaidOutPage page;
  page.lines.assign(pending_.begin(), pending_.begin() + static_cast<long>(count));
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(count));
  size_t widest = 0;
  for (const auto& l : page.lines) widest = std::max(widest, PrintedWidth(l));
  page.sheet = KindFor(widest);
  const Sheet& s = sheets_[static_cast<int>(page.sheet)];
  page.width_pt = std::max(s.width_pt, widest * kPointsPerColumn + 2 * margin_pt_);
  page.height_pt = s.height_pt;
  page.margin_pt = margin_pt_;
  done_.push_back(std::move(page));
  RecomputeWidth();
}

void PageComposer::RecomputeWidth() {
  widest_ = 0;
  for (const auto& l : pending_) widest_ = std::max(widest_, PrintedWidth(l));
  kind_ = KindFor(widest_);
}

void PageComposer::Finish() {
  if (started_) EmitPage(pending_.size());
  pending_.clear();
  line_ = column_ = 0;
  started_ = after_overflow_ = false;
  RecomputeWidth();
}

std::vector<LaidOutPage> PageComposer::TakePages() {
  std::vector<LaidOutPage> pages;
  pages.swap(done_);
  return pages;
}

}  // namespace qs
