#include "console/search_replay.h"

#include "console/status_column.h"
#include "labeldata/index_files.h"

namespace qs {

namespace {

// SeekIndex in search mode from the group's state; true when a member was
// found. The notice stands while a long search runs.
bool SeekMember(System& sys) {
  BrowseState& b = sys.browse();
  ShowStatusMessage(sys, "searching records ..");
  b.ResultFlag = 0;
  b.SeekMode = 0;
  sys.indexes.SeekIndex();
  return b.ResultFlag == 0;
}

}  // namespace

void ClearSearchGroup(System& sys) {
  SearchGroup& g = sys.browse().group;
  for (std::string& item : g.SearchItems) item.clear();
  g.PartialFlags.fill(0);
  g.GroupStart = 0;
  g.LastHit = 0;
  g.ContinueSearch = 0;
}

bool FirstGroupHit(System& sys) {
  SearchGroup& g = sys.browse().group;
  g.ContinueSearch = 0;
  g.LastHit = 0;
  if (!SeekMember(sys)) return false;
  g.ContinueSearch = 1;
  g.GroupStart = g.LastHit;
  return true;
}

bool NextGroupHit(System& sys) {
  if (SeekMember(sys)) return true;
  sys.browse().group.ContinueSearch = 0;
  return false;
}

}  // namespace qs
