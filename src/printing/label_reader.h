// The label records of a print run. Labels handed out one after another in
// record order (a file typed or merged in its sort order) are read a block
// at a time on a file of the reader's own: one read for many labels. Any
// other label is read alone as the label file reads it.
#pragma once
#include <cstdint>
#include <vector>

#include "console/system.h"
#include "labeldata/label_record.h"
#include "platform/record_file.h"

namespace qs {

class LabelReader {
 public:
  explicit LabelReader(System& sys);
  // Label record n (kFirstLabelRecord..HighestRecord).
  LabelRecord Read(int32_t n);
  // The same into `out`, sparing a copy of the record for each label.
  void ReadInto(int32_t n, LabelRecord& out);

 private:
  static constexpr int32_t kBlockRecords = 256;  // 64 KB

  bool ReadBlock(int32_t first);

  System& sys_;
  RecordFile file_;
  bool opened_ = false;
  bool given_up_ = false;  // a block could not be read: labels are read alone
  std::vector<uint8_t> block_;
  int32_t block_first_ = 0;
  int32_t block_count_ = 0;
  int32_t last_ = -1;  // the record read last
};

}  // namespace qs
