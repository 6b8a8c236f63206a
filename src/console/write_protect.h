// A label file opened for reading only (it cannot be written: a read-only
// copy, a write-protected medium) is browsed, searched, listed, printed and
// exported as any other; everything that would change it is refused here,
// before anything is written, with the write-protect error box.
#pragma once
#include "console/system.h"

namespace qs {

// The words the status column shows (row 10) for such a file.
inline constexpr const char* kReadOnlyNote = "file is READ ONLY";

// When the label file is opened for reading only: shows the error box with
// code 70 under `trap` at `location` once and returns true after Return
// (nothing is changed; Esc ends the program as from any box). False, with
// nothing shown, for a file that can be written.
bool RefusedAsReadOnly(System& sys, ErrorTrap& trap, int location);

}  // namespace qs
