// Location numbers of the label manager's own operations (manager range,
// 300-399). Each names one operation that can fail; the error box shows it.
//   300-329  start-up, the start menu, the help table of contents
#pragma once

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

}  // namespace qs::loc
