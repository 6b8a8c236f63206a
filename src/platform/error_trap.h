// The error trap as the lower layers see it. An operation that can fail is
// run under a guard with its fixed location number; when it throws IoError
// the trap decides: try the same operation again, go on after it, or throw
// to a recovery point / program end (the exceptions below). Call sites never
// look at error codes themselves.
#pragma once
#include <utility>

#include "platform/io_error.h"

namespace qs {

enum class TrapAnswer { kRetry, kGoOn };

class ErrorTrap {
 public:
  virtual ~ErrorTrap() = default;
  // Called with the error code and the location number of the failing
  // operation. Returns kRetry or kGoOn, or throws RecoverToFileMenu /
  // ProgramEnd.
  virtual TrapAnswer Failed(int code, int location) = 0;
};

// Thrown by the label manager's trap after a filename error outside the
// filename entry: the label file and index file are closed and the program
// continues at the file menu.
struct RecoverToFileMenu {};

// Thrown when the user leaves from the error box with Esc (or the program
// otherwise has to end): main restores the terminal, closes files and exits
// with `status`.
struct ProgramEnd {
  int status = 0;
};

// Runs `op` under `trap` at `location`. Returns true when op completed,
// false when the trap chose to go on after a failure. The retry repeats
// just this operation, never the routine around it.
template <class Op>
bool Guarded(ErrorTrap& trap, int location, Op&& op) {
  for (;;) {
    try {
      std::forward<Op>(op)();
      return true;
    } catch (const IoError& e) {
      if (trap.Failed(e.code, location) == TrapAnswer::kGoOn) return false;
    }
  }
}

}  // namespace qs

namespace qs::loc {
// Location numbers: each place that can fail has one fixed number, kept as a
// named constant in a locations header of its module and listed there; the
// programs' lists (src/lkmn_locations.h, src/lkpt_locations.h) check them at
// compile time (platform/location_list.h). Ranges by layer:
constexpr int kLabelDataFirst = 100;   // labeldata/locations.h 100-199
constexpr int kTransferIndexBlock = 150;  // 150-159: TransferIndexBlock calls
constexpr int kConsoleFirst = 200;     // console/*locations.h 200-299
constexpr int kEnterFilenameFirst = 260;  // 260-279: inside EnterFilename
constexpr int kManagerFirst = 300;     // manager/*locations.h 300-399
constexpr int kPrintingFirst = 400;    // printing/*locations.h 400-499
}  // namespace qs::loc
