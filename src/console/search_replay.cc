/*
 * Each search builds its GroupCursor afresh, so the place reached between two hits is kept in the
 * shared browse state, not in the cursor.
 */
#include "console/search_replay.h"

#include "console/status_column.h"
#include "labeldata/group_cursor.h"

namespace qs {

void ClearSearchGroup(System& sys) { sys.browse().group.Clear(); }

bool FirstGroupHit(System& sys) {
  ShowStatusMessage(sys, "searching records ..");
  return GroupCursor(sys.indexes, sys.browse()).First();
}

bool NextGroupHit(System& sys) {
  ShowStatusMessage(sys, "searching records ..");
  return GroupCursor(sys.indexes, sys.browse()).Next();
}

}  // namespace qs
