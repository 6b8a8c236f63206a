// How many pending additions a bulk load into a label file (an import, a
// copy into a new label file) gathers before it merges them into the six
// indexes. Every merge rewrites all six index files, so a fixed batch of
// 100 would make a load's time grow with the square of its size; batches
// as large as the file already is keep the merges' work in proportion to
// the labels loaded, and the cap bounds the memory the lists take.
#pragma once
#include <cstdint>

namespace qs {

// max(PendingLists::kMaxAdds, labels_in_file), at most
// PendingLists::kMaxImportAdds: for files of up to 100 labels this is the
// merge every 100 labels.
int ImportBatch(int64_t labels_in_file);

}  // namespace qs
