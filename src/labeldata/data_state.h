// The shared values of the label data layer. The first three structs are
// handed over between the two programs together with the console state;
// PendingLists lives only for one run of the label manager.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "labeldata/file_format.h"

namespace qs {

// The open label file (its header in memory).
struct LabelFileState {
  std::string LabelFileName;                  // "B:YOURFILE.LKF"
  std::array<std::string, kIndexCount> IndexFileNames;  // .XSX .XGX .XPX .XEX .XAX .XKX
  std::string LastEditDate = "          ";    // MM-DD-YYYY
  int32_t RecordCount = 0;
  int32_t HighestRecord = 9;
  std::array<int32_t, kIndexCount> IndexEntryCounts{};  // orders 1-6
  std::string DriveSpec;                      // "B:" as last typed

  bool operator==(const LabelFileState&) const = default;
};

// The search group: six items in the order sort line, ST, ZIP, telephone,
// action date, keyword; empty when unused.
struct SearchGroup {
  std::array<std::string, kIndexCount> SearchItems;
  std::array<int16_t, kIndexCount> PartialFlags{};
  int32_t GroupStart = 0;
  int32_t LastHit = 0;
  int16_t ContinueSearch = 0;

  // No items, no partial flags, GroupStart and LastHit 0, ContinueSearch
  // off.
  void Clear() { *this = SearchGroup(); }
  // The first item given (typed or marked partial), 0-5, or -1 when none
  // is: the group's index is that item's (the sort line's when none).
  int FirstItem() const {
    for (int i = 0; i < kIndexCount; ++i)
      if (!SearchItems[i].empty() || PartialFlags[i] != 0) return i;
    return -1;
  }
  bool operator==(const SearchGroup&) const = default;
};

// Browsing state of the record screen and the index search.
struct BrowseState {
  int16_t SortOrder = 0;  // 1-6; 0 before the first index is opened
  int32_t IndexCount = 0;
  int32_t IndexPosition = 0;
  int32_t RecordNumber = 0;
  int16_t RecordShown = 0;
  int16_t JustAccessed = 0;
  int16_t SeekMode = 0;  // 0 search, 1 open only, 2 re-find SavedEntry
  std::string SavedEntry;
  int16_t ResultFlag = 0;
  int16_t FileKind = 0;
  int16_t BulkMode = 0;
  int16_t ReturningFromPrint = 0;
  SearchGroup group;

  bool operator==(const BrowseState&) const = default;
};

// Queued index changes between two merges. Slots 0-4 belong to index files
// 1-5, slots 5-8 to keywords 1-4 (all four go into .XKX). Position n-1 of
// every slot holds the n-th queued label's entry, or "" for no entry.
//
// The additions hold kMaxAdds groups, except during an import, which may
// raise AddCapacity (up to kMaxImportAdds) so that a large import merges in
// fewer, larger batches: every merge rewrites all six index files, so
// merging every 100 labels would make an import's time grow with the
// square of its size.
struct PendingLists {
  static constexpr int kMaxAdds = 100;
  static constexpr int kMaxImportAdds = 10000;
  static constexpr int kMaxDeletes = 50;
  PendingLists() { SetAddCapacity(kMaxAdds); }
  // REQUIRES: PendingAdds <= n; n is clamped to kMaxAdds..kMaxImportAdds.
  void SetAddCapacity(int n) {
    AddCapacity = n < kMaxAdds ? kMaxAdds : (n > kMaxImportAdds ? kMaxImportAdds : n);
    for (auto& slot : adds) slot.resize(static_cast<size_t>(AddCapacity));
  }
  // Empties the queued additions and deletions (the capacity stays).
  void Clear() {
    PendingAdds = 0;
    PendingDeletes = 0;
    for (auto& slot : adds) std::fill(slot.begin(), slot.end(), std::string());
    for (auto& slot : deletes) slot.fill(std::string());
  }
  int AddCapacity = kMaxAdds;
  int PendingAdds = 0;
  int PendingDeletes = 0;
  std::array<std::vector<std::string>, 9> adds;  // each AddCapacity long
  std::array<std::array<std::string, kMaxDeletes>, 9> deletes;
  // Record numbers deleted or changed since the last merge.
  std::array<int32_t, kMaxDeletes> DeletedRecords{};
  int DeletedCount = 0;
};

}  // namespace qs
