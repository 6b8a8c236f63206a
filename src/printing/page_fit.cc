#include "printing/page_fit.h"

#include <algorithm>

namespace qs {
namespace {

struct Extent {
  int lines = 0, widest = 0;
};

// Lines ended and the widest line of text that starts at a line's start.
Extent Measure(std::string_view text) {
  Extent e;
  int column = 0;
  for (char c : text) {
    if (c == '\n') {
      ++e.lines;
    } else if (c == '\r') {
      column = 0;
    } else {
      ++column;
      if (c != ' ') e.widest = std::max(e.widest, column);
    }
  }
  return e;
}

}  // namespace

void PageFit::KeepWhole(std::string& out, size_t start) {
  if (pages_ == nullptr) return;
  const Extent unit = Measure(std::string_view(out).substr(start));
  const int widest = std::max(widest_, unit.widest);
  if (lines_ > 0 && lines_ + unit.lines > pages_->LinesPerPage(widest)) {
    out.insert(start, "\f");
    lines_ = widest_ = 0;
  }
  lines_ += unit.lines;
  widest_ = std::max(widest_, unit.widest);
}

void PageFit::Count(std::string_view text) {
  if (pages_ == nullptr) return;
  const size_t ff = text.rfind('\f');
  if (ff != std::string_view::npos) {
    lines_ = widest_ = 0;
    text = text.substr(ff + 1);
  }
  const Extent e = Measure(text);
  lines_ += e.lines;
  widest_ = std::max(widest_, e.widest);
}

}  // namespace qs
