// Where the print run takes its labels from: the label on the screen, the
// search group, all labels in the order of the sort-line index, or a
// bulk-sorted set. Each hands out record numbers, the first of the
// selection and then one after another until there is none.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/record_file.h"
#include "printing/print_program.h"

namespace qs {

// PrintScope: what a print run prints.
constexpr int kScreenScope = 1;
constexpr int kGroupScope = 2;
constexpr int kAllScope = 3;

class LabelSource {
 public:
  virtual ~LabelSource() = default;
  // The first label of the selection (a repetition starts here), or none.
  virtual std::optional<int32_t> First() = 0;
  // The label after the one handed out last, or none.
  virtual std::optional<int32_t> Next() = 0;
};

// The bulk-mail order. Build is the build use (it may ask whether to re-use
// the previous set; afterwards a set is ready); First is restart and Next
// is next.
class BulkOrder : public LabelSource {
 public:
  virtual void Build(PrintProgram& prog, int scope) = 0;
};

// The label the label manager showed (RecordNumber), once a repetition.
std::unique_ptr<LabelSource> ScreenLabelSource(System& sys);
// The search group, replayed through SeekIndex.
std::unique_ptr<LabelSource> GroupLabelSource(System& sys);
// All labels by the sort-line index, positions 1 to its entry count (never
// beyond the entries its file holds). Entries that name no label of the
// file are passed over.
std::unique_ptr<LabelSource> AllLabelsSource(System& sys, ErrorTrap& trap);

}  // namespace qs
