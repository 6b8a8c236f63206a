#include "platform/pdf_page_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "platform/trailing_spaces.h"

namespace qs {
namespace {

// Whole columns or lines that fit a length in inches (a hair of slack so
// 8.5 inches is 85 columns despite rounding).
int Fitting(double inches, double per_inch) {
  return static_cast<int>(std::floor(inches * per_inch + 1e-6));
}

// The bytes that move the print head or are dropped rather than printed.
bool IsControl(char c) { return c == '\r' || c == '\n' || c == '\f' || c == '\0'; }

// Where the first control byte at or after `from` is (the size when there
// is none). Printer text is long runs of printing bytes, so eight bytes are
// looked at together: a word with no byte below 0x0E has none.
size_t ControlAt(std::string_view s, size_t from) {
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  for (size_t i = from; i < s.size();) {
    if (i + 8 <= s.size()) {
      uint64_t word;
      std::memcpy(&word, s.data() + i, sizeof word);
      if (((word - kOnes * 0x0E) & ~word & kHighs) == 0) {
        i += 8;
        continue;
      }
    }
    for (const size_t stop = std::min(s.size(), i + 8); i < stop; ++i)
      if (IsControl(s[i])) return i;
  }
  return s.size();
}

size_t PrintedWidth(const std::string& line) { return WithoutTrailingSpaces(line); }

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
  for (size_t i = 0; i < bytes.size();) {
    const size_t end = ControlAt(bytes, i);
    if (end > i) {
      PutRun(bytes.substr(i, end - i));
      i = end;
      continue;
    }
    switch (bytes[i++]) {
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
      default:  // a printer takes no space for a NUL
        break;
    }
  }
}

void PageComposer::PutRun(std::string_view run) {
  const size_t printed = WithoutTrailingSpaces(run);
  if (printed > 0) {
    const size_t width = column_ + printed;
    if (width > widest_ && KindFor(width) != kind_) {
      // The run turns or widens the page at its first printed byte beyond
      // the sheet's columns; that byte goes through Put.
      const size_t room = static_cast<size_t>(Columns(kind_));
      size_t at = room > column_ ? room - column_ : 0;
      while (run[at] == ' ') ++at;  // stops at the last printed byte at the latest
      if (at > 0) PutRun(run.substr(0, at));
      Put(run[at]);
      if (at + 1 < run.size()) PutRun(run.substr(at + 1));
      return;
    }
    widest_ = std::max(widest_, width);
  }
  started_ = true;
  std::string& line = HeadLine();
  if (column_ >= line.size()) {
    line.resize(column_, ' ');
    line.append(run);
  } else {
    if (line.size() < column_ + run.size()) line.resize(column_ + run.size(), ' ');
    // Struck over: a space leaves what is printed there.
    for (size_t k = 0; k < run.size(); ++k)
      if (run[k] != ' ') line[column_ + k] = run[k];
  }
  column_ += run.size();
}

void PageComposer::Put(char byte) {
  started_ = true;
  std::string& line = HeadLine();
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
  page.lines.assign(std::make_move_iterator(pending_.begin()),
                    std::make_move_iterator(pending_.begin() + static_cast<long>(count)));
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(count));
  // The pending lines' widest is known; only part of them is looked at.
  size_t widest = widest_;
  if (!pending_.empty()) {
    widest = 0;
    for (const auto& l : page.lines) widest = std::max(widest, PrintedWidth(l));
  }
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

std::string& PageComposer::HeadLine() {
  while (pending_.size() <= line_) {
    pending_.emplace_back();
    if (spare_.empty()) continue;
    pending_.back().swap(spare_.back());
    spare_.pop_back();
  }
  return pending_[line_];
}

void PageComposer::TakePages(std::vector<LaidOutPage>& pages) {
  for (auto& page : pages) {
    for (auto& line : page.lines) {
      if (spare_.size() == kSpareLines) break;
      line.clear();
      spare_.push_back(std::move(line));
    }
  }
  pages.clear();
  pages.swap(done_);
}

std::vector<LaidOutPage> PageComposer::TakePages() {
  std::vector<LaidOutPage> pages;
  TakePages(pages);
  return pages;
}

}  // namespace qs
