// Location numbers of the search group and the keyword listing (370-389 of
// the label manager's range). Each names one operation that can fail. The
// search itself reads through SeekIndex, whose failures carry the label
// data layer's own numbers.
#pragma once
#include "platform/error_trap.h"
#include "platform/location_list.h"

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

inline constexpr Range kSearchRange = {kManagerFirst + 70, kManagerFirst + 89};
inline constexpr std::array kSearchLocations = {
    Span{kKeywordIndexOpen}, Span{kKeywordIndexLength}, Span{kKeywordIndexRead},
    Span{kKeywordHeading},   Span{kKeywordLine},        Span{kKeywordFormFeed},
    Span{kKeywordEndJob},
};
static_assert(AllWithin(kSearchLocations, kSearchRange));
static_assert(EachUsedOnce(kSearchLocations));

}  // namespace qs::loc
