// The six index files of a label file and the bulk-sort file: sorted arrays
// of entries, each a key part followed by the label's record number as a
// single. Entry lengths 36, 10, 16, 21, 14, 16 (orders 1-6), 12 bulk.
// Readers go by the entry counts in the header, never by file length.
#pragma once
#include <cstdint>
#include <string>

#include "labeldata/data_state.h"
#include "labeldata/label_file.h"
#include "labeldata/label_record.h"
#include "labeldata/work_buffer.h"
#include "platform/error_trap.h"
#include "platform/record_file.h"

namespace qs {

// The entry of `label` (record `n`) for slot 0-8 (slot 5-8: keyword 1-4),
// or "" when the label has no entry there.
std::string BuildIndexEntry(int slot, const LabelRecord& label, int32_t n);
// The bulk-sort entry: first 5 of ZIP + first 2 of sort line + "1" + number.
std::string BuildBulkEntry(const LabelRecord& label, int32_t n);
// The record number in an entry's last four bytes.
int32_t EntryRecordNumber(const std::string& entry);

// Appends a group to the pending lists (the caller has checked there is room).
void QueueAddition(PendingLists& p, const LabelRecord& label, int32_t n);
void QueueDeletion(PendingLists& p, const LabelRecord& label, int32_t n);

class IndexFiles {
 public:
  // `trap` is the shared trap (the index routines are shared routines).
  IndexFiles(ErrorTrap& trap, WorkBuffer& work, LabelFile& labels, LabelFileState& file,
             BrowseState& browse, PendingLists& pending)
      : trap_(trap), work_(work), labels_(labels), file_(file), browse_(browse),
        pending_(pending) {}

  // Merges the pending lists into the six index files (or, with BulkMode,
  // slot 0 into the bulk-sort file, whose name is set by the caller).
  void RebuildIndexes();
  // Opens the index of the order the search group selects and, by SeekMode,
  // searches (0), only opens (1) or re-finds SavedEntry (2).
  void SeekIndex();
  // Entry `pos` (1..IndexCount) of the open index.
  std::string ReadEntry(int32_t pos);
  // Reads entry `pos` and the label it names into `label`; false when the
  // entry's record number lies outside 10..HighestRecord (skipped).
  bool ReadEntryLabel(int32_t pos, std::string* entry, LabelRecord* label);
  void CloseIndex();
  bool IndexOpen() const { return index_.IsOpen(); }

  // For the bulk-mail sort: name of the bulk-sort file.
  std::string bulk_file_name;
  // Entry reads since construction (benchmarks count them).
  int64_t entry_reads = 0;

 private:
  ErrorTrap& trap_;
  WorkBuffer& work_;
  LabelFile& labels_;
  LabelFileState& file_;
  BrowseState& browse_;
  PendingLists& pending_;
  RecordFile index_;
};

}  // namespace qs
