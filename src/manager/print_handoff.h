// P on the record screen: the hand-over to the printing program.
#pragma once
#include "manager/screens.h"

namespace qs {

// Sorts in any pending index changes (they live only in this process),
// writes "print loading ...   ", sets ReturningFromPrint, closes all files
// and starts the printing program with the shared state. Returns only when
// the printing program could not be started: after the error box, the
// label file is open again and the record screen goes on at its redisplay
// step, as before the key.
Next HandOverToPrinting(System& sys);

}  // namespace qs
