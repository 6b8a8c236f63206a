// When the pending index changes must be sorted in (merged into the index
// files) before the screens go on. The lists hold 100 groups of additions
// and 50 of deletions; every moment at which a screen or SaveRecord /
// DeleteRecord asks is named here with its rule.
#pragma once
#include "labeldata/data_state.h"

namespace qs {

enum class MergePoint {
  kBeforeAddition,  // SaveRecord: the additions are full
  kBeforeDeletion,  // DeleteRecord: the deletions are full
  kBeforeChange,    // edit or delete: room for one deletion and one save
  kAfterChange,     // edit or delete: either list has reached 50
  kAfterEntry,      // new entry: 100 saved labels pending
  kScreenKey,       // a record-screen key that needs current indexes
};

// True when the pending changes must be sorted in at `point`.
bool MergeDue(const PendingLists& p, MergePoint point);

}  // namespace qs
