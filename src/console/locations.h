// Location numbers of the console routines (console range 200-299). Each
// names one operation that can fail; the error box shows it. The layer's
// range is shared out: 200-229 here, 230-249 the help file and viewer
// (help_locations.h), 260-279 EnterFilename and 280-299 the record form and
// record save (record_locations.h).
#pragma once
#include "platform/error_trap.h"
#include "platform/location_list.h"

namespace qs::loc {

// PrinterBlankLines: one blank line (ten spaces and a line end).
constexpr int kPrinterBlankLine = kConsoleFirst + 10;  // 210

inline constexpr Range kConsoleRange = {kConsoleFirst, kConsoleFirst + 29};
inline constexpr std::array kConsoleLocations = {Span{kPrinterBlankLine}};
static_assert(AllWithin(kConsoleLocations, kConsoleRange));

}  // namespace qs::loc
