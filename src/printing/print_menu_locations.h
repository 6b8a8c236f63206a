// Location numbers of the print menu, its start-up and the settings
// records (printing range, 420-439). Each names the one file call that can
// fail there; the error box shows it and Return retries just that call.
#pragma once

namespace qs::loc {

constexpr int kPrintOpenLabelFile = 420;  // start-up: opening the label file
// Settings record n (1-8) of the label file: read at 420 + n, written at
// 430 + n (the read of a record before it is written back uses the read
// location).
constexpr int kSettingsReadBase = 420;   // 421-428
constexpr int kSettingsWriteBase = 430;  // 431-438

static_assert(kSettingsWriteBase + 8 < 440);

}  // namespace qs::loc
