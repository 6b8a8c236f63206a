/*
 * Walks the search group with a new cursor for each call, so the position between calls lives in
 * the shared browse state, not here.
 */
#include "printing/group_replay.h"

#include "labeldata/group_cursor.h"

namespace qs {

std::optional<int32_t> FirstGroupMember(System& sys) {
  if (sys.browse().group.GroupStart <= 0) return std::nullopt;
  GroupCursor cursor(sys.indexes, sys.browse());
  if (!cursor.FirstAtGroupStart()) return std::nullopt;
  return cursor.record();
}

std::optional<int32_t> NextGroupMember(System& sys) {
  GroupCursor cursor(sys.indexes, sys.browse());
  if (!cursor.Next()) return std::nullopt;
  return cursor.record();
}

}  // namespace qs
