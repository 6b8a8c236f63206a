#include "console/write_protect.h"

#include "platform/io_error.h"

namespace qs {

bool RefusedAsReadOnly(System& sys, ErrorTrap& trap, int location) {
  if (!sys.labels.IsOpen() || !sys.labels.read_only()) return false;
  // The box's Return means "try again": the retry finds the refusal made
  // and goes back to the screen that asked, the file as it was.
  bool shown = false;
  Guarded(trap, location, [&] {
    if (!shown) {
      shown = true;
      throw IoError(err::kWriteProtected, "label file opened for reading only");
    }
  });
  return true;
}

}  // namespace qs
