/*
 * Checks the indexes first, so a file already in step skips the rebuild and its status message.
 */
#include "console/index_healing.h"

#include "console/status_column.h"

namespace qs {

bool HealIndexesOnOpen(System& sys, IndexFiles& indexes) {
  if (!indexes.IndexesOutOfStep()) return false;
  ShowStatusMessage(sys, "records sorting ....");
  indexes.RegenerateIndexes();
  return true;
}

}  // namespace qs
