// The search group's replay through SeekIndex. The six items and their
// partial flags stand in the search group of the shared state; the record
// screen's search, the printing program and transport all step through the
// same group with these routines: the first hit, then each next hit after
// LastHit, in the index of the first item given. Whether a label belongs to
// the group (all six items tested) is InSearchGroup's (labeldata).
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
