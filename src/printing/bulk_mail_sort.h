// BulkMailSort: the search group or all labels in bulk-mail order.
//
// Build collects the selection's bulk keys into the bulk-sort file beside
// the label file (NAME.BMS) and groups them (bulk_sort_file.h), or, when the
// file already holds a set, offers to re-use it. The file is made under a
// temporary name and given its own only when the set is complete, so a
// build that ended part way (a crash, a write given up) is never offered. Restart and Next then hand
// the set out in three sweeps over the file: the entries marked "5", then
// "3", then "1", each sweep in file order. An entry with any other mark is
// never handed out, and neither is one whose label has been deleted since
// the set was built or lies beyond the label file, so a re-used set never
// prints a blank or a different label for it. A file whose length is not a
// multiple of 12 counts its whole entries only.
//
// File failures go to the printing program's trap at the location of the
// failing call (print_locations.h) and are retried there.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "console/system.h"
#include "labeldata/label_record.h"
#include "platform/record_file.h"
#include "printing/bulk_sort_file.h"

namespace qs {

enum class BulkSelection { kSearchGroup, kAllLabels };

class BulkMailSort {
 public:
  explicit BulkMailSort(System& sys) : sys_(sys), file_(sys.fs) {}

  // Build. Asks on the prompt lines whether to re-use a set the file
  // already holds (R) or to sort anew (Return); sorting anew collects the
  // search group (from GroupStart, through SeekIndex) or all labels (the
  // sort-line index in position order). Leaves BulkMode at 2.
  void Build(BulkSelection selection);
  // Restart: the first label of the set in RecordNumber; false when the set
  // has none.
  bool Restart();
  // Next: the next label of the set in RecordNumber; false when none is left.
  bool Next();

  // Whole entries in the file at the last Build or Restart.
  int64_t entry_count() const { return count_; }
  // "D:NAME.BMS" of the open label file.
  std::string FileName() const;
  // Keys sorted in memory at a time; a multiple of 100 (tests make it small).
  int run_keys = kBulkRunKeys;

 private:
  bool OpenFile();
  // Removes what a build that ended early left beside the label file: the
  // temporary of an unfinished bulk-sort file and the scratch file of runs.
  void RemoveLeftovers(const std::string& path, const std::string& run_path);
  // The prompt; true for R (re-use), false for Return (sort anew).
  bool AskReuse();
  void Collect(BulkSelection selection, BulkSortFileBuilder& builder);
  void CollectAllLabels(BulkSortFileBuilder& builder);
  void CollectGroup(BulkSortFileBuilder& builder);
  int64_t FileEntries();
  // Entry `pos` (1..count_) through a one-block cache.
  const uint8_t* EntryAt(int64_t pos);
  bool Advance();
  bool LabelPresent(int32_t n);

  System& sys_;
  RecordFile file_;
  int64_t count_ = 0;
  int sweep_ = 3;     // 0, 1, 2: handing out marks 5, 3, 1; 3: none left
  int64_t pos_ = 0;   // the entry last looked at in this sweep
  int32_t last_record_ = 0;  // the last label record the label file holds
  std::vector<uint8_t> block_;
  int64_t block_first_ = 0;  // entry number of block_'s first entry (0: none)
  int64_t block_count_ = 0;
};

}  // namespace qs
