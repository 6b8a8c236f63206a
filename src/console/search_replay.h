// The record screen's search through the search group (GroupCursor): the
// first hit, then each next hit after LastHit, with the notice that stands
// while a long search runs. Whether a label belongs to the group (all six
// items tested) is InSearchGroup's (labeldata).
#pragma once
#include "console/system.h"

namespace qs {

// Clears the six items, the partial flags, GroupStart, LastHit and
// ContinueSearch.
void ClearSearchGroup(System& sys);

// The group's first member from the top of its index. True when one was
// found: RecordNumber, IndexPosition and LastHit name it, GroupStart is set
// to it and ContinueSearch to 1. False leaves ContinueSearch 0.
bool FirstGroupHit(System& sys);

// The group's next member after LastHit. True when one was found (as for
// FirstGroupHit); false when the group has ended, and ContinueSearch is 0.
bool NextGroupHit(System& sys);

}  // namespace qs
