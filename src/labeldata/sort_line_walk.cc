/*
 * Walks the sort-line index in order and yields the record numbers of labels. Open fixes the entry
 * count and highest record for the whole walk, and Next then serves entries from a block in
 * memory, reading another when the position leaves it.
 */
#include "labeldata/sort_line_walk.h"

#include <algorithm>

#include "labeldata/coding.h"
#include "labeldata/file_format.h"
#include "labeldata/label_file.h"
#include "platform/drives.h"

namespace qs {

namespace {
constexpr int kLength = kIndexEntryLength[0];
constexpr int64_t kBlockEntries = 256;
}  // namespace

bool SortLineWalk::Open(const LabelFileState& file, bool create) {
  // Clearing the counts first makes Next return none after a failed open, and an empty block
  // forces a fresh read after a reopen.
  count_ = 0;
  position_ = 0;
  block_count_ = 0;
  highest_ = file.HighestRecord;
  const std::string name = file.IndexFileNames[0].empty()
                               ? CompanionName(file.LabelFileName, kIndexExtensions[0])
                               : file.IndexFileNames[0];
  if (!Guarded(trap_, locations_.open, [&] {
        index_.Open(ResolveFileName(name, index_.fs()), kLength, create);
      }))
    return false;
  int64_t in_file = 0;
  Guarded(trap_, locations_.length, [&] { in_file = index_.RecordCount(); });
  // If the length could not be read, in_file is still 0 and the walk is empty, though Open returns
  // true.
  count_ = std::clamp<int64_t>(file.IndexEntryCounts[0], 0, in_file);
  return true;
}

std::optional<int32_t> SortLineWalk::Next(std::string_view* key) {
  while (position_ < count_) {
    // The lower bound matters after Rewind, which moves only the position. With 600 entries the
    // blocks hold 256, 256 and 88.
    if (position_ < block_first_ || position_ >= block_first_ + block_count_) {
      block_first_ = position_;
      block_count_ = std::min(kBlockEntries, count_ - position_);
      // The room is kept from block to block. What the read did not fill
      // (all of it when the read was given up) reads as zero bytes, which
      // name no label.
      block_.resize(static_cast<size_t>(block_count_ * kLength));
      int64_t got = 0;
      Guarded(trap_, locations_.read, [&] {
        got = index_.ReadAt(position_ * kLength, reinterpret_cast<uint8_t*>(block_.data()),
                            static_cast<int64_t>(block_.size()));
      });
      std::fill(block_.begin() + std::clamp<int64_t>(got, 0, std::ssize(block_)), block_.end(),
                '\0');
    }
    const char* e = block_.data() + (position_ - block_first_) * kLength;
    ++position_;
    const int32_t n = DecodeSingleInt(reinterpret_cast<const uint8_t*>(e) + kLength - 4);
    if (n < kFirstLabelRecord || n > highest_) continue;
    if (key) *key = std::string_view(e, kLength - 4);
    return n;
  }
  return std::nullopt;
}

}  // namespace qs
