// Location numbers of the label manager's file menu and record screen
// (330-369 of the manager's range; 331-338 in use). Each names one place
// that can fail.
#pragma once
#include "platform/error_trap.h"

namespace qs::loc {

// Listing a drive needs none: any failure there writes "File not found"
// in place of the listing, never a box.
// Erasing a label file and its companions: a failure on one file is
// ignored and the next one is deleted.
constexpr int kEraseLabelFile = 331;
constexpr int kEraseIndexFirst = 332;  // 332-337: the six index files
constexpr int kEraseBulkFile = 338;

static_assert(kEraseLabelFile >= kManagerFirst && kEraseBulkFile < kPrintingFirst);

}  // namespace qs::loc
