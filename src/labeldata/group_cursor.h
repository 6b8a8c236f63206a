// The search group's members one at a time, in the order of the group's
// index (the index of its first item given; the sort-line index when no
// item is, which then walks every live label). Every walk over the group
// goes through this cursor: the record screen's search and its C, the
// print run, the bulk-mail sort, transport's export and the command line's
// export.
//
// The cursor keeps no place of its own. Its place is the shared state's
// LastHit, GroupStart and ContinueSearch, which the hand-over carries to
// the partner program, so a group found on the record screen is replayed
// by the printing program from GroupStart and a C after a return goes on
// from LastHit. Each step is one SeekIndex; SeekMode and ResultFlag are
// set here and left as that SeekIndex left them.
#pragma once
#include <cstdint>

#include "labeldata/data_state.h"
#include "labeldata/index_files.h"

namespace qs {

class GroupCursor {
 public:
  GroupCursor(IndexFiles& indexes, BrowseState& browse) : indexes_(indexes), browse_(browse) {}

  // Searches the group's index from its top. On a hit RecordNumber,
  // IndexPosition, LastHit and GroupStart name the member and
  // ContinueSearch is on; otherwise ContinueSearch is off and done().
  bool First();
  // Replays a group found earlier: opens the group's index and takes the
  // label whose entry stands at GroupStart (position 1 when GroupStart is
  // 0), as the search found it, without testing it again. An entry naming
  // no label of the file is passed over for the next member. done() when
  // the index has no such position.
  bool FirstAtGroupStart();
  // The next member after LastHit. At the end of the group ContinueSearch
  // is off and done().
  bool Next();

  bool done() const { return done_; }
  // The member found last (RecordNumber).
  int32_t record() const { return browse_.RecordNumber; }

  // LastHit at GroupStart and ContinueSearch on: the state a replay from
  // the group's first member starts from (FirstAtGroupStart sets it too).
  void Rewind();
  // ContinueSearch on with LastHit as it stands: the next Next() goes on
  // after LastHit.
  void Resume();
  // Ends a walk, whether at the group's end or before it: ContinueSearch
  // off, and with `forget_last_hit` LastHit 0 as well.
  void Stop(bool forget_last_hit = false);

 private:
  // SeekIndex in search mode from LastHit (ContinueSearch as it stands);
  // true on a hit.
  bool Seek();

  IndexFiles& indexes_;
  BrowseState& browse_;
  bool done_ = false;
};

// Opens the index of the order the search group selects (SortOrder and
// IndexCount set; nothing searched). False when the open was given up.
bool OpenGroupIndex(IndexFiles& indexes, BrowseState& browse);
// Finds SavedEntry in the index of the current order (IndexPosition set to
// it); false, with IndexPosition as it was, when the index has none.
bool RefindSavedEntry(IndexFiles& indexes, BrowseState& browse);

}  // namespace qs
