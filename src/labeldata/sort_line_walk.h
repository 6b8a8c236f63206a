// Every label of the sort-line index in its order, for the "all labels"
// walks (the print run, the bulk-mail sort, the command line's export).
// The index is read on a file of its own, a block of entries at a time:
// one read serves many labels, a block is all it keeps in memory, and the
// index the record screen and the search group use stays as it was.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "labeldata/data_state.h"
#include "platform/error_trap.h"
#include "platform/file_system.h"
#include "platform/record_file.h"

namespace qs {

class SortLineWalk {
 public:
  // The caller's location numbers of the index's open, its length and a
  // block read.
  struct Locations {
    int open;
    int length;
    int read;
  };
  SortLineWalk(FileSystem& fs, ErrorTrap& trap, Locations locations)
      : trap_(trap), locations_(locations), index_(fs) {}

  // Opens the sort-line index of `file`, whose header gives its entry count
  // (never more than the index holds). A missing index is made empty with
  // `create`, else its open fails (IoError 53 to the trap). False when the
  // open was given up.
  bool Open(const LabelFileState& file, bool create);
  // The record number of the next entry that names a label of the file
  // (10..HighestRecord; others are passed over), and its key part when
  // `key` is given (valid until the next call); none at the end. A block
  // whose read was given up is passed over.
  std::optional<int32_t> Next(std::string_view* key = nullptr);
  // Back to the first entry.
  void Rewind() { position_ = 0; }

 private:
  ErrorTrap& trap_;
  Locations locations_;
  RecordFile index_;
  int32_t highest_ = 0;
  int64_t count_ = 0;
  int64_t position_ = 0;  // entries taken
  std::string block_;
  int64_t block_first_ = 0;  // position of the block's first entry
  int64_t block_count_ = 0;
};

}  // namespace qs
