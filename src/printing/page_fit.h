// Keeps each unit of a print run (a row of labels, a card, a mailer) on one
// page of a destination with cut pages: a unit that would cross the end of
// the page starts the next one, with a form feed before it.
#pragma once
#include <string>
#include <string_view>

#include "platform/label_sheets.h"

namespace qs {

class PageFit {
 public:
  // `pages` says how long a page is; none: endless paper, nothing moves.
  explicit PageFit(const LabelSheets* pages) : pages_(pages) {}
  // The unit is out[start..]; a form feed goes before it when it does not
  // fit the rest of the page. Counts it.
  void KeepWhole(std::string& out, size_t start);
  // Counts text that went out otherwise (a header, a form feed).
  void Count(std::string_view text);

 private:
  const LabelSheets* pages_;
  int lines_ = 0;    // lines ended on the current page
  int widest_ = 0;   // its widest line, spaces at the end not counted
};

}  // namespace qs
