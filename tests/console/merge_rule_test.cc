// When pending index changes force a merge: each moment's mark, and the
// edges one below and at it.
#include "console/merge_rule.h"

#include <gtest/gtest.h>

namespace qs::testing {
namespace {

// Fills a PendingLists with the three counts of each row and compares MergeDue's answer with the
// expected one. A merge is due when a count reaches its mark, not just when it passes it. Which
// counts matter depends on the moment: DeletedCount forces a merge only before a deletion, and
// after an entry full deletes do not count. After a change the mark is 50 for either list, while
// at a screen key a single pending addition or deletion is enough.
TEST(MergeRule, EachMomentMergesAtItsMark) {
  struct Case {
    MergePoint point;
    int adds, deletes, deleted;
    bool due;
  };
  const int A = PendingLists::kMaxAdds, D = PendingLists::kMaxDeletes;
  const Case cases[] = {
      {MergePoint::kBeforeAddition, A - 1, D, D, false},
      {MergePoint::kBeforeAddition, A, 0, 0, true},
      {MergePoint::kBeforeDeletion, A, D - 1, D - 1, false},
      {MergePoint::kBeforeDeletion, 0, D, 0, true},
      {MergePoint::kBeforeDeletion, 0, 0, D, true},
      {MergePoint::kBeforeChange, A - 1, D - 1, D, false},
      {MergePoint::kBeforeChange, A, 0, 0, true},
      {MergePoint::kBeforeChange, 0, D, 0, true},
      {MergePoint::kAfterChange, 49, 49, D, false},
      {MergePoint::kAfterChange, 50, 0, 0, true},
      {MergePoint::kAfterChange, 0, 50, 0, true},
      {MergePoint::kAfterEntry, A - 1, D, D, false},
      {MergePoint::kAfterEntry, A, 0, 0, true},
      {MergePoint::kScreenKey, 0, 0, 5, false},
      {MergePoint::kScreenKey, 1, 0, 0, true},
      {MergePoint::kScreenKey, 0, 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.point) << " " << c.adds << "/"
                                      << c.deletes << "/" << c.deleted);
    PendingLists p;
    p.PendingAdds = c.adds;
    p.PendingDeletes = c.deletes;
    p.DeletedCount = c.deleted;
    EXPECT_EQ(MergeDue(p, c.point), c.due);
  }
}

}  // namespace
}  // namespace qs::testing
