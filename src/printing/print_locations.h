// Location numbers of the printing program (400-499). Each names the one
// file or printer call that can fail there, so the error box and the retry
// point at it.
#pragma once

namespace qs::loc {}  // namespace qs::loc
