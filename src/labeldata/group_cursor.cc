/*
 * Walks a search group by setting the shared BrowseState and calling SeekIndex, then reading the
 * outcome from ResultFlag. First starts afresh and records where the group begins;
 * FirstAtGroupStart goes back to that place, and Next carries on from LastHit. Changing LastHit or
 * ContinueSearch between calls therefore moves the walk.
 */
#include "labeldata/group_cursor.h"

#include <algorithm>

#include "labeldata/label_record.h"

namespace qs {

namespace {

// SeekIndex in `mode` with ResultFlag cleared first; true when it found
// (or, in mode 1, opened) what it was asked for.
bool SeekIn(IndexFiles& indexes, BrowseState& browse, int16_t mode) {
  browse.ResultFlag = 0;
  browse.SeekMode = mode;
  indexes.SeekIndex();
  return browse.ResultFlag == 0;
}

constexpr int16_t kSeekSearch = 0;
constexpr int16_t kSeekOpenOnly = 1;
constexpr int16_t kSeekRefind = 2;

}  // namespace

bool OpenGroupIndex(IndexFiles& indexes, BrowseState& browse) {
  return SeekIn(indexes, browse, kSeekOpenOnly);
}

bool RefindSavedEntry(IndexFiles& indexes, BrowseState& browse) {
  return SeekIn(indexes, browse, kSeekRefind);
}

bool GroupCursor::Seek() { return SeekIn(indexes_, browse_, kSeekSearch); }

bool GroupCursor::First() {
  SearchGroup& g = browse_.group;
  g.ContinueSearch = 0;
  g.LastHit = 0;
  done_ = !Seek();
  if (done_) return false;
  g.ContinueSearch = 1;
  // Kept so that Rewind can return here after later hits have moved LastHit on.
  g.GroupStart = g.LastHit;
  return true;
}

bool GroupCursor::FirstAtGroupStart() {
  // The open comes first because the position test below needs this index's IndexCount.
  OpenGroupIndex(indexes_, browse_);
  Rewind();
  SearchGroup& g = browse_.group;
  g.LastHit = std::max<int32_t>(g.LastHit, 1);
  done_ = browse_.IndexCount < g.LastHit;
  if (done_) return false;
  const int32_t n = EntryRecordNumber(indexes_.ReadEntry(g.LastHit));
  // LastHit already stands at the rejected entry, so Next searches on from there.
  if (n < kFirstLabelRecord || n > indexes_.HighestRecord()) return Next();
  browse_.RecordNumber = n;
  browse_.IndexPosition = g.LastHit;
  return true;
}

bool GroupCursor::Next() {
  Resume();
  done_ = !Seek();
  if (done_) browse_.group.ContinueSearch = 0;
  return !done_;
}

void GroupCursor::Rewind() {
  SearchGroup& g = browse_.group;
  g.LastHit = g.GroupStart;
  g.ContinueSearch = 1;
}

void GroupCursor::Resume() { browse_.group.ContinueSearch = 1; }

void GroupCursor::Stop(bool forget_last_hit) {
  browse_.group.ContinueSearch = 0;
  if (forget_last_hit) browse_.group.LastHit = 0;
}

}  // namespace qs
