// Location numbers of the printing program (400-499). Each names the one
// file or printer call that can fail there, so the error box and the retry
// point at it.
#pragma once

namespace qs::loc {

// Start-up and leaving.
constexpr int kOpenPrintLabelFile = 400;  // opening the label file at start
constexpr int kStartLabelManager = 401;   // starting the label manager on leaving

}  // namespace qs::loc
