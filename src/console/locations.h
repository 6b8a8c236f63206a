// Location numbers of the console routines (console range 200-299). Each
// names one operation that can fail; the error box shows it. Taken by
// others in this layer: 230-249 the help file and viewer (help_locations.h),
// 260-279 EnterFilename and 280-299 the record form and record save
// (record_locations.h).
#pragma once
#include "platform/error_trap.h"

namespace qs::loc {

// PrinterBlankLines: one blank line (ten spaces and a line end).
constexpr int kPrinterBlankLine = kConsoleFirst + 10;  // 210

static_assert(kPrinterBlankLine < 230);

}  // namespace qs::loc
