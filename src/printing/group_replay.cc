#include "printing/group_replay.h"

#include "labeldata/index_files.h"
#include "labeldata/label_record.h"

namespace qs {

std::optional<int32_t> FirstGroupMember(System& sys) {
  BrowseState& b = sys.browse();
  SearchGroup& g = b.group;
  if (g.GroupStart <= 0) return std::nullopt;
  b.ResultFlag = 0;
  b.SeekMode = 1;
  sys.indexes.SeekIndex();
  if (b.ResultFlag != 0) return std::nullopt;
  g.LastHit = g.GroupStart;
  const int32_t n = EntryRecordNumber(sys.indexes.ReadEntry(g.GroupStart));
  if (n < kFirstLabelRecord || n > sys.file().HighestRecord) return NextGroupMember(sys);
  b.IndexPosition = g.GroupStart;
  return n;
}

std::optional<int32_t> NextGroupMember(System& sys) {
  BrowseState& b = sys.browse();
  b.group.ContinueSearch = 1;
  b.ResultFlag = 0;
  b.SeekMode = 0;
  sys.indexes.SeekIndex();
  if (b.ResultFlag != 0) return std::nullopt;
  return b.RecordNumber;
}

}  // namespace qs
