#include "console/merge_rule.h"

namespace qs {

namespace {
// Edit and delete sort in at this mark, below both lists' sizes, so that a
// change after it still has room for its deletion and its save.
constexpr int kChangeMergeAt = 50;
static_assert(kChangeMergeAt <= PendingLists::kMaxDeletes &&
              kChangeMergeAt < PendingLists::kMaxAdds);
}  // namespace

bool MergeDue(const PendingLists& p, MergePoint point) {
  switch (point) {
    case MergePoint::kBeforeAddition:
    case MergePoint::kAfterEntry:
      return p.PendingAdds >= p.AddCapacity;
    case MergePoint::kBeforeDeletion:
      return p.PendingDeletes >= PendingLists::kMaxDeletes ||
             p.DeletedCount >= PendingLists::kMaxDeletes;
    case MergePoint::kBeforeChange:
      return p.PendingAdds >= p.AddCapacity ||
             p.PendingDeletes >= PendingLists::kMaxDeletes;
    case MergePoint::kAfterChange:
      return p.PendingAdds >= kChangeMergeAt || p.PendingDeletes >= kChangeMergeAt;
    case MergePoint::kScreenKey:
      return p.PendingAdds > 0 || p.PendingDeletes > 0;
  }
  return false;
}

}  // namespace qs
