// Location numbers of the label manager's file menu and record screen
// (330-369 of the manager's range). Each names one place that can fail.
#pragma once
#include "platform/error_trap.h"
#include "platform/location_list.h"

namespace qs::loc {

// Listing a drive needs none: any failure there writes "File not found"
// in place of the listing, never a box.
// Erasing a label file and its companions: a failure on one file is
// ignored and the next one is deleted.
constexpr int kEraseLabelFile = 331;
constexpr int kEraseIndexFirst = 332;  // 332-337: the six index files
constexpr int kEraseBulkFile = 338;

inline constexpr Range kFileMenuRange = {kManagerFirst + 30, kManagerFirst + 69};
inline constexpr std::array kFileMenuLocations = {
    Span{kEraseLabelFile}, Span{kEraseIndexFirst, 6}, Span{kEraseBulkFile}};
static_assert(AllWithin(kFileMenuLocations, kFileMenuRange));
static_assert(EachUsedOnce(kFileMenuLocations));

}  // namespace qs::loc
