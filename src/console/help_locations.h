// Location numbers of the help file and the help viewer (console range,
// 230-249). Each names one operation that can fail; the error box shows it.
#pragma once
#include "platform/location_list.h"

namespace qs::loc {

constexpr int kHelpOpen = 230;         // opening LKSHELPF.TTT
constexpr int kHelpLength = 231;       // its length, for the last record
constexpr int kHelpRead = 232;         // reading a record
constexpr int kHelpWrite = 233;        // writing a record (the preference)
constexpr int kHelpPrintLine = 240;    // ViewHelp: one printed page line
constexpr int kHelpPrintFormFeed = 241;  // ViewHelp: the form feed after a page
constexpr int kHelpPrintEnd = 242;     // ViewHelp: handing the page to the printer

inline constexpr Range kHelpRange = {230, 249};
inline constexpr std::array kHelpLocations = {
    Span{kHelpOpen},      Span{kHelpLength},        Span{kHelpRead},    Span{kHelpWrite},
    Span{kHelpPrintLine}, Span{kHelpPrintFormFeed}, Span{kHelpPrintEnd},
};
static_assert(AllWithin(kHelpLocations, kHelpRange));
static_assert(EachUsedOnce(kHelpLocations));

}  // namespace qs::loc
