// The search group replayed from the state the search left in the shared
// state (GroupCursor from GroupStart). The print run and the bulk-mail sort
// take the group's labels through these two calls only.
#pragma once
#include <cstdint>
#include <optional>

#include "console/system.h"

namespace qs {

// Opens the index of the group's order and names the label at GroupStart
// (LastHit and IndexPosition set to it); none when there is no group.
std::optional<int32_t> FirstGroupMember(System& sys);
// The next member after LastHit; LastHit and IndexPosition are moved to
// it. None at the end of the group.
std::optional<int32_t> NextGroupMember(System& sys);

}  // namespace qs
