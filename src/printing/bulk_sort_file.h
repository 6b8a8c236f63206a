// Writes the bulk-sort file from bulk keys given in selection order: the
// entries sorted and marked exactly as the batch-by-batch merge and the two
// grouping passes would leave them (labeldata/bulk_sort_order.h).
//
// Memory stays bounded whatever the selection: keys are sorted in runs of
// at most `run_keys` (a multiple of the 100-key batch) in memory; a
// selection larger than one run spills each sorted run into a scratch file
// beside the label file, and the runs are then merged into the bulk-sort
// file, which is written front to back once. The marks are set while the
// entries are written (the grouping needs to hold back at most nine
// entries per pass); a mark for an entry already written goes to the file
// as a one-byte write.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "labeldata/bulk_sort_order.h"
#include "platform/error_trap.h"
#include "platform/file_system.h"
#include "platform/record_file.h"

namespace qs {

constexpr int kBulkRunKeys = 50000;

class BulkSortFileBuilder {
 public:
  // `out`: the bulk-sort file being made, empty (it gets its name only
  // when complete, so an ended build never leaves a part of a set to be
  // offered again). `run_path`: host path of the scratch file, made only
  // when the selection needs more than one run and deleted by Finish. File
  // calls run under `trap`, on `fs`.
  BulkSortFileBuilder(ErrorTrap& trap, FileSystem& fs, AtomicFile& out, std::string run_path,
                      int run_keys = kBulkRunKeys);
  ~BulkSortFileBuilder();

  // One 12-byte bulk key (mark "1"), in selection order.
  void Add(const uint8_t* entry);
  // Writes the file; returns the number of entries written.
  int64_t Finish();
  // Every write and read of the build went through: false when the trap
  // went on after one failed, and the file is then no whole set.
  bool complete() const { return complete_; }

 private:
  struct Run {
    int64_t start;
    int64_t count;
  };
  void SpillRun();
  void MergeRuns();
  void Emit(const uint8_t* entry);
  void Mark(int64_t index, uint8_t mark);
  void Flush();

  // Runs `call` under the trap at `location`; notes a call given up.
  template <typename Call>
  void Step(int location, Call&& call);

  ErrorTrap& trap_;
  FileSystem& fs_;
  AtomicFile& out_;
  bool complete_ = true;
  std::string run_path_;
  int run_keys_;
  BulkRunSorter sorter_;
  RecordFile run_file_;
  std::vector<Run> runs_;
  int64_t spilled_ = 0;
  BulkGrouper grouper_;
  std::vector<uint8_t> out_buf_;
  int64_t flushed_ = 0;  // entries written to the file
  int64_t emitted_ = 0;  // entries given to the output
};

}  // namespace qs
