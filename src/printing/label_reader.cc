#include "printing/label_reader.h"

#include <algorithm>
#include <cstring>

#include "labeldata/file_format.h"
#include "platform/io_error.h"

namespace qs {

LabelReader::LabelReader(System& sys) : sys_(sys), file_(sys.labels.fs()) {}

LabelRecord LabelReader::Read(int32_t n) {
  LabelRecord r;
  ReadInto(n, r);
  return r;
}

void LabelReader::ReadInto(int32_t n, LabelRecord& out) {
  const bool in_block = n >= block_first_ && n < block_first_ + block_count_;
  const bool next_in_order = n == last_ + 1;
  last_ = n;
  if (in_block || (next_in_order && ReadBlock(n))) {
    std::memcpy(out.bytes.data(),
                block_.data() + static_cast<size_t>(n - block_first_) * kLabelRecordLength,
                kLabelRecordLength);
    return;
  }
  out = sys_.labels.ReadRecord(n);
}

// Records `first` onwards, up to the block's size and the file's highest
// record; false (nothing held) when the file cannot be read this way.
bool LabelReader::ReadBlock(int32_t first) {
  block_count_ = 0;
  const int32_t count = std::min(kBlockRecords, sys_.file().HighestRecord - first + 1);
  if (count < 1 || given_up_) return false;
  // The blocks only spare reads: a file that cannot be read this way is
  // read a label at a time, where a failure shows as it always has.
  try {
    if (!opened_) {
      const std::string& path = sys_.labels.host_path();
      if (path.empty()) return false;
      file_.Open(path, kLabelRecordLength, false);
      opened_ = true;
    }
    // The room is kept from block to block, and the read fills it.
    block_.resize(static_cast<size_t>(count) * kLabelRecordLength);
    const int64_t got = file_.ReadAt(static_cast<int64_t>(first - 1) * kLabelRecordLength,
                                     block_.data(), static_cast<int64_t>(block_.size()));
    // Bytes beyond the file's end read as zero, as a record never written.
    std::fill(block_.begin() + std::max<int64_t>(got, 0), block_.end(), uint8_t{0});
  } catch (const IoError&) {
    given_up_ = true;
    return false;
  }
  block_first_ = first;
  block_count_ = count;
  return true;
}

}  // namespace qs
