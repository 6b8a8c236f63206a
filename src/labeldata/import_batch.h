// How many pending additions a bulk load into a label file (an import, a
// copy into a new label file) gathers into one batch, and how many labels'
// batches it holds before it merges them into the six indexes. Every merge
// rewrites all six index files, so merging a fixed number of labels at a
// time would make a load's time grow with the square of its size. The
// batches' sizes are part of the files (the order of equal keys follows
// them); the cap bounds the memory the pending lists take.
#pragma once
#include <cstdint>

namespace qs {

// max(PendingLists::kMaxAdds, labels_in_file), at most
// PendingLists::kMaxImportAdds: for files of up to 100 labels this is the
// merge every 100 labels.
int ImportBatch(int64_t labels_in_file);

// How many labels' entries a bulk load holds in sorted batches before it
// merges them into the index files: as many as the file's labels not held
// (so each merge's work stays in proportion to what it adds, and a load's
// time grows with its size only), but at least kMinHeldLabels, so that
// small and middling loads merge once, at their end.
constexpr int64_t kMinHeldLabels = 100000;
int64_t HeldBeforeMerge(int64_t labels_in_file);

}  // namespace qs
