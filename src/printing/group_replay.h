// The search group replayed from the state the search left in the shared
// state: the first member at index position GroupStart, each next member
// found by SeekIndex after LastHit. The print run takes the group's labels
// through these two calls only.
#pragma once
#include <cstdint>
#include <optional>

#include "console/system.h"

namespace qs {

// Opens the index of the group's order and names the label at GroupStart
// (LastHit and IndexPosition set to it); none when that entry names no
// label of the file, or there is no group.
std::optional<int32_t> FirstGroupMember(System& sys);
// The next member after LastHit (SeekMode 0, ContinueSearch 1); LastHit
// and IndexPosition are moved to it. None at the end of the group.
std::optional<int32_t> NextGroupMember(System& sys);

}  // namespace qs
