// Location numbers of the printing program (400-499). Each names the one
// file or printer call that can fail there, so the error box and the retry
// point at it.
#pragma once

namespace qs::loc {

// Start-up and leaving.
constexpr int kPrintOpenLabelFile = 400;  // opening the label file at start
constexpr int kStartLabelManager = 401;   // starting the label manager on leaving

// Settings record n (1-8) of the label file: read at 420 + n, written at
// 430 + n (the read of a record before it is written back uses the read
// location).
constexpr int kSettingsReadBase = 420;   // 421-428
constexpr int kSettingsWriteBase = 430;  // 431-438
static_assert(kSettingsWriteBase + 8 < 440);

}  // namespace qs::loc
