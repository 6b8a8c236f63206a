// Location numbers of the label manager's own operations (manager range,
// 300-399). Each names one operation that can fail; the error box shows it.
// The range is shared out: 300-329 here (start-up, the start menu, the help
// table of contents), 330-369 the file menu and record screen
// (record_locations.h), 370-389 the search group and keyword listing
// (search_locations.h), 390-391 the command line
// (command_line/contacts_locations.h), 392-399 transport
// (transport_locations.h).
#pragma once
#include "platform/error_trap.h"
#include "platform/location_list.h"

namespace qs::loc {

// Start-up.
constexpr int kReopenLabelFile = 300;  // re-opening the label file after printing
constexpr int kStartPrintProgram = 301;  // starting the printing program (P)
// A change refused for a label file opened for reading only.
constexpr int kNewEntryReadOnly = 302;
constexpr int kEditReadOnly = 303;
constexpr int kDeleteReadOnly = 304;
constexpr int kEraseReadOnly = 305;
// Help table of contents: printing the whole help text.
constexpr int kHelpTextLine = 310;      // one printed line of a help record
constexpr int kHelpTextFormFeed = 311;  // the form feed after a sheet
constexpr int kHelpTextEndJob = 312;    // handing the print run to the printer

inline constexpr Range kManagerRange = {kManagerFirst, kPrintingFirst - 1};
inline constexpr Range kManagerStartRange = {kManagerFirst, kManagerFirst + 29};
inline constexpr std::array kManagerStartLocations = {
    Span{kReopenLabelFile}, Span{kStartPrintProgram}, Span{kNewEntryReadOnly},
    Span{kEditReadOnly},    Span{kDeleteReadOnly},    Span{kEraseReadOnly},
    Span{kHelpTextLine},    Span{kHelpTextFormFeed},  Span{kHelpTextEndJob},
};
static_assert(AllWithin(kManagerStartLocations, kManagerStartRange));
static_assert(EachUsedOnce(kManagerStartLocations));

}  // namespace qs::loc
