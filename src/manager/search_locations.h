// Location numbers of the search group and the keyword listing (370-399 of
// the label manager's range). Each names one operation that can fail. The
// search itself reads through SeekIndex, whose failures carry the label
// data layer's own numbers.
#pragma once
#include "platform/error_trap.h"

namespace qs::loc {

// Keyword listing: the keyword index, opened and read on its own.
constexpr int kKeywordIndexOpen = 370;
constexpr int kKeywordIndexLength = 371;
constexpr int kKeywordIndexRead = 372;
// Keyword listing: the printed list.
constexpr int kKeywordHeading = 380;   // the heading line
constexpr int kKeywordLine = 381;      // one line of up to four keywords
constexpr int kKeywordFormFeed = 382;  // the form feed after a page
constexpr int kKeywordEndJob = 383;    // handing the list to the printer

static_assert(kKeywordIndexOpen >= kManagerFirst + 70 && kKeywordEndJob < kPrintingFirst);

}  // namespace qs::loc
