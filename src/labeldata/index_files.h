// The six index files of a label file and the bulk-sort file: sorted arrays
// of entries, each a key part followed by the label's record number as a
// single. Entry lengths 36, 10, 16, 21, 14, 16 (orders 1-6), 12 bulk.
// Readers go by the entry counts in the header, bounded by each file's
// length, never by file length alone.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "labeldata/data_state.h"
#include "labeldata/label_file.h"
#include "labeldata/label_record.h"
#include "labeldata/work_buffer.h"
#include "platform/error_trap.h"
#include "platform/record_file.h"

namespace qs {

// The key part of `label`'s entry for slot 0-8 (the entry less its record
// number; slot 0 the sort line and the first two characters of address
// line 1), or "" when the label has no entry there.
std::string KeyPart(int slot, const LabelRecord& label);
// The entry of `label` (record `n`) for slot 0-8 (slot 5-8: keyword 1-4),
// or "" when the label has no entry there.
std::string BuildIndexEntry(int slot, const LabelRecord& label, int32_t n);
// The bulk-sort entry: first 5 of ZIP + first 2 of sort line + "1" + number.
std::string BuildBulkEntry(const LabelRecord& label, int32_t n);
// The record number in an entry's last four bytes (0 for a shorter entry).
int32_t EntryRecordNumber(const std::string& entry);

// Appends a label's group of entries to the pending lists. QueueDeletion
// also notes `n` in the deleted-record list. A full list takes nothing (the
// callers merge before either list would overflow).
void QueueAddition(PendingLists& p, const LabelRecord& label, int32_t n);
void QueueDeletion(PendingLists& p, const LabelRecord& label, int32_t n);

// The label field each of the six search items begins (the keyword item:
// any of fields 11-14), and the characters an item holds: the field as the
// record form takes it (ST: its first four).
inline constexpr std::array<int, kIndexCount> kSearchItemFields = {1, 6, 7, 8, 10, 11};
constexpr int SearchItemWidth(int item) { return kFields[kSearchItemFields[item]].typed; }

// True when `label` belongs to the search group: every item begins its
// field (ST: its first four characters), the keyword item begins one of
// the four keywords, and the label is not deleted.
bool InSearchGroup(const SearchGroup& g, const LabelRecord& label);

// One index file of the open label file, opened on its own for reading
// entries by position (the keyword listing). Its entry count is the
// header's, but never more than the file holds.
class IndexReader {
 public:
  explicit IndexReader(FileSystem& fs) : file_(fs) {}
  // Opens index `order` (0-5) of `file` under `trap`; false when the open
  // was given up (count 0).
  bool Open(const LabelFileState& file, int order, ErrorTrap& trap, int open_location,
            int length_location);
  int32_t count() const { return count_; }
  // Entry `pos` (1..count) read under `trap`; blanks when the read was
  // given up.
  std::string Entry(int32_t pos, ErrorTrap& trap, int location);

 private:
  RecordFile file_;
  int entry_length_ = 0;
  int32_t count_ = 0;
};

class IndexFiles {
 public:
  // `trap` is the shared trap (the index routines are shared routines).
  IndexFiles(ErrorTrap& trap, WorkBuffer& work, LabelFile& labels, LabelFileState& file,
             BrowseState& browse, PendingLists& pending)
      : trap_(trap), work_(work), labels_(labels), file_(file), browse_(browse),
        pending_(pending), index_(labels.fs()), merge_file_(labels.fs()) {}

  // Merges the pending lists, and the batches held, into the six index
  // files (or, with BulkMode, slot 0 into the bulk-sort file, whose name
  // is set by the caller).
  void RebuildIndexes();
  // For a bulk load: takes the pending additions as a batch, sorted, to be
  // merged by a later RebuildIndexes together with the batches held
  // before, which leaves the files as merging each batch in turn would,
  // and empties the pending lists. With deletions pending (or in bulk
  // mode) it merges at once instead.
  void HoldAdditions();
  // The labels whose entries are held in batches.
  int64_t held_labels() const { return held_labels_; }
  // Forgets the held batches (the file they belong to is closed).
  void DropHeld();
  // Opens the index of the order the search group selects and, by SeekMode,
  // searches (0), only opens (1) or re-finds SavedEntry (2). Callers go
  // through GroupCursor, OpenGroupIndex and RefindSavedEntry
  // (labeldata/group_cursor.h).
  void SeekIndex();
  // Whether the indexes of the label file just opened (its header read)
  // may not hold exactly its live labels: the unsorted mark is set, the
  // header does not fit the file, an entry count is more than the labels
  // could give, an index file is shorter than its entry count, or the
  // record count or an entry count is not what the labels give. Costs six
  // looks at the index files' lengths and one read of the labels in blocks
  // (far less than one merge, which rewrites all six index files).
  bool IndexesOutOfStep();
  // Makes the six index files again from the labels, each written once in
  // key order, and sets the record count and entry counts in the header
  // (and takes the unsorted mark off) unless the label file is opened for
  // reading only. For a read-only label file whose index files cannot be
  // written either, nothing is done (false). Pending lists are emptied.
  bool RegenerateIndexes();

  // Entry `pos` (1..IndexCount) of the open index; "" when no index is open
  // or pos lies outside it.
  std::string ReadEntry(int32_t pos);
  // Reads entry `pos` and the label it names into `label`; false when the
  // entry's record number lies outside 10..HighestRecord (skipped).
  bool ReadEntryLabel(int32_t pos, std::string* entry, LabelRecord* label);
  void CloseIndex();
  bool IndexOpen() const { return index_.IsOpen(); }
  // The highest record of the open label file (entries naming a record
  // above it, or below the first label, name no label).
  int32_t HighestRecord() const { return file_.HighestRecord; }

  // For the bulk-mail sort: name of the bulk-sort file ("" = the label
  // file's name with .BMS).
  std::string bulk_file_name;
  // Entry reads from the index file since construction (benchmarks report
  // them).
  int64_t entry_reads = 0;
  // Set when a merge could not finish an index file (a failure the user
  // went on after): the indexes may have lost entries until they are made
  // again from the labels (RegenerateIndexes clears it).
  bool in_doubt = false;

 private:
  // The merge of one file: entry length E, the pending slots that feed it,
  // its entry count, the entries read at a time, and the batches held for
  // it (taken, or null for none). Returns the number of valid entries the
  // file holds afterwards.
  int32_t MergeIndexFile(const std::string& dos_name, int entry_length,
                         const std::vector<int>& slots, int32_t count, int chunk_entries,
                         std::vector<std::vector<uint8_t>>* held);
  // The pending additions of `slots` of length E, sorted by key part.
  std::vector<uint8_t> SortedAdditions(int entry_length, const std::vector<int>& slots);
  // The labels, read once, give the header's record count and its six
  // entry counts.
  bool CountsMatchTheLabels();
  bool OpenMergeFile(const std::string& dos_name, bool create);
  void CloseIndexFile() { merge_file_.Close(); }
  // Moves `bytes` bytes between the merge file at byte `position` and `at`
  // (op 0 read, 1 write). Returns the bytes moved, or -1 when the trap
  // chose to go on after a failure.
  int64_t TransferIndexBlock(int location, int op, int64_t position, uint8_t* at,
                             int64_t bytes);
  std::string IndexName(int order) const;
  bool EntryPrefixIs(int32_t pos, const std::string& key, std::string* entry);

  ErrorTrap& trap_;
  WorkBuffer& work_;
  LabelFile& labels_;
  LabelFileState& file_;
  BrowseState& browse_;
  PendingLists& pending_;
  RecordFile index_;
  int index_entry_length_ = 0;
  int64_t index_entries_in_file_ = 0;
  RecordFile merge_file_;
  // The chunk of the index file being merged.
  std::vector<uint8_t> chunk_;
  std::vector<uint16_t> sort_stack_;
  // Batches of additions held back, sorted, per index, oldest first.
  std::array<std::vector<std::vector<uint8_t>>, 6> held_;
  int64_t held_labels_ = 0;
};

}  // namespace qs
