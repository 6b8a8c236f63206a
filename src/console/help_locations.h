// Location numbers of the help file and the help viewer (console range,
// 230-249). Each names one operation that can fail; the error box shows it.
#pragma once

namespace qs::loc {

constexpr int kHelpOpen = 230;         // opening LKSHELPF.TTT
constexpr int kHelpLength = 231;       // its length, for the last record
constexpr int kHelpRead = 232;         // reading a record
constexpr int kHelpWrite = 233;        // writing a record (the preference)
constexpr int kHelpPrintLine = 240;    // ViewHelp: one printed page line
constexpr int kHelpPrintFormFeed = 241;  // ViewHelp: the form feed after a page
constexpr int kHelpPrintEnd = 242;     // ViewHelp: handing the page to the printer

}  // namespace qs::loc
