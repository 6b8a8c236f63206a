/*
 * Offers three selections of labels as record numbers behind one interface, with the classes
 * hidden behind factory functions. A run calls First, then Next until it gets none, and may call
 * First again to repeat the selection.
 */
#include "printing/label_source.h"

#include <algorithm>
#include <string>

#include "labeldata/index_files.h"
#include "labeldata/label_file.h"
#include "labeldata/sort_line_walk.h"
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
    // RecordNumber is looked at when First is called, and a number outside the file's records
    // gives an empty selection.
    if (n < kFirstLabelRecord || n > sys_.file().HighestRecord) return std::nullopt;
    return n;
  }
  std::optional<int32_t> Next() override { return std::nullopt; }

 private:
  System& sys_;
};

// Holds no position of its own: two of these on one System would move each other's place in the
// group.
class GroupLabels : public LabelSource {
 public:
  explicit GroupLabels(System& sys) : sys_(sys) {}
  std::optional<int32_t> First() override { return FirstGroupMember(sys_); }
  std::optional<int32_t> Next() override { return NextGroupMember(sys_); }

 private:
  System& sys_;
};

// Every label of the sort-line index.
class AllLabels : public LabelSource {
 public:
  AllLabels(System& sys, ErrorTrap& trap)
      : walk_(sys.fs, trap, {loc::kAllLabelsOpen, loc::kAllLabelsLength, loc::kAllLabelsEntry}) {
    walk_.Open(sys.file(), /*create=*/true);
  }
  std::optional<int32_t> First() override {
    // Rewinding here lets a repetition start again at the first entry instead of going on from the
    // last.
    walk_.Rewind();
    return walk_.Next();
  }
  std::optional<int32_t> Next() override { return walk_.Next(); }

 private:
  SortLineWalk walk_;
};

}  // namespace

// The source keeps a reference to `sys`, which must outlive it.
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
