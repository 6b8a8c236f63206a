/*
 * Sizes a bulk load's batches and merges by clamping or halving its label count.
 */
#include "labeldata/import_batch.h"

#include <algorithm>

#include "labeldata/data_state.h"

namespace qs {

int ImportBatch(int64_t labels_in_file) {
  return static_cast<int>(std::clamp<int64_t>(labels_in_file, PendingLists::kMaxAdds,
                                              PendingLists::kMaxImportAdds));
}

// 300000 labels give 150000; up to 200000 the floor applies.
int64_t HeldBeforeMerge(int64_t labels_in_file) {
  return std::max(kMinHeldLabels, labels_in_file / 2);
}

}  // namespace qs
