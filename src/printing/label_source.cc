#include "printing/label_source.h"

#include <algorithm>
#include <string>

#include "labeldata/index_files.h"
#include "labeldata/label_file.h"
#include "platform/drives.h"
#include "printing/group_replay.h"
#include "printing/print_run_locations.h"

namespace qs {
namespace {

class ScreenLabel : public LabelSource {
 public:
  explicit ScreenLabel(System& sys) : sys_(sys) {}
  std::optional<int32_t> First() override {
    const int32_t n = sys_.browse().RecordNumber;
    if (n < kFirstLabelRecord || n > sys_.file().HighestRecord) return std::nullopt;
    return n;
  }
  std::optional<int32_t> Next() override { return std::nullopt; }

 private:
  System& sys_;
};

class GroupLabels : public LabelSource {
 public:
  explicit GroupLabels(System& sys) : sys_(sys) {}
  std::optional<int32_t> First() override { return FirstGroupMember(sys_); }
  std::optional<int32_t> Next() override { return NextGroupMember(sys_); }

 private:
  System& sys_;
};

// Reads the sort-line index on a file of its own, so the index the record
// screen and the search group use stays as it was.
class AllLabels : public LabelSource {
 public:
  AllLabels(System& sys, ErrorTrap& trap) : sys_(sys), trap_(trap) {
    const std::string path = ResolveFileName(sys.file().IndexFileNames[0]);
    if (!Guarded(trap_, loc::kAllLabelsOpen, [&] { index_.Open(path, kLength); })) return;
    int64_t in_file = 0;
    Guarded(trap_, loc::kAllLabelsLength, [&] { in_file = index_.RecordCount(); });
    count_ = static_cast<int32_t>(
        std::clamp<int64_t>(sys.file().IndexEntryCounts[0], 0, in_file));
  }
  std::optional<int32_t> First() override {
    position_ = 0;
    return Next();
  }
  std::optional<int32_t> Next() override {
    while (position_ < count_) {
      ++position_;
      const int32_t n = EntryRecordNumber(Entry(position_));
      if (n >= kFirstLabelRecord && n <= sys_.file().HighestRecord) return n;
    }
    return std::nullopt;
  }

 private:
  static constexpr int kLength = kIndexEntryLength[0];
  // Entries are read a block at a time: one read for many labels, and a
  // block of entries is all this keeps in memory.
  static constexpr int kBlockEntries = 256;

  const std::string& Entry(int32_t pos) {
    if (pos < block_first_ || pos >= block_first_ + block_count_) {
      block_first_ = pos;
      block_count_ = std::min<int32_t>(kBlockEntries, count_ - pos + 1);
      block_.assign(static_cast<size_t>(block_count_) * kLength, '\0');
      Guarded(trap_, loc::kAllLabelsEntry, [&] {
        index_.ReadAt(static_cast<int64_t>(pos - 1) * kLength,
                      reinterpret_cast<uint8_t*>(block_.data()),
                      static_cast<int64_t>(block_.size()));
      });
    }
    entry_.assign(block_, static_cast<size_t>(pos - block_first_) * kLength, kLength);
    return entry_;
  }

  System& sys_;
  ErrorTrap& trap_;
  RecordFile index_;
  int32_t count_ = 0;
  int32_t position_ = 0;
  std::string block_;
  std::string entry_;  // the entry Entry gave last
  int32_t block_first_ = 0;
  int32_t block_count_ = 0;
};

}  // namespace

std::unique_ptr<LabelSource> ScreenLabelSource(System& sys) {
  return std::make_unique<ScreenLabel>(sys);
}
std::unique_ptr<LabelSource> GroupLabelSource(System& sys) {
  return std::make_unique<GroupLabels>(sys);
}
std::unique_ptr<LabelSource> AllLabelsSource(System& sys, ErrorTrap& trap) {
  return std::make_unique<AllLabels>(sys, trap);
}

}  // namespace qs
