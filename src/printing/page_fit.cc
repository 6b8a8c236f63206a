#include "printing/page_fit.h"

#include <algorithm>
#include <cstring>

#include "platform/trailing_spaces.h"

namespace qs {
namespace {

struct Extent {
  int lines = 0, widest = 0;
};

// Lines ended and the widest line of text that starts at a line's start: a
// carriage return starts the column again, a line feed ends a line, and the
// widest is the column of the last character that is not a space. Runs for
// every printed row, so it goes from control character to control
// character rather than character by character.
Extent Measure(std::string_view text) {
  Extent e;
  int column = 0;
  const char* p = text.data();
  const char* const end = p + text.size();
  // The next carriage return and line feed at or after p (end: none).
  auto next = [&](char c) {
    const void* at = std::memchr(p, c, static_cast<size_t>(end - p));
    return at ? static_cast<const char*>(at) : end;
  };
  const char* cr = next('\r');
  const char* lf = next('\n');
  while (p < end) {
    if (cr < p) cr = next('\r');
    if (lf < p) lf = next('\n');
    const char* stop = std::min(cr, lf);
    // [p, stop) holds no control character of the two.
    const size_t printed = WithoutTrailingSpaces(std::string_view(p, static_cast<size_t>(stop - p)));
    if (printed > 0) e.widest = std::max(e.widest, column + static_cast<int>(printed));
    column += static_cast<int>(stop - p);
    if (stop == end) break;
    if (*stop == '\n') ++e.lines;
    else column = 0;
    p = stop + 1;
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
