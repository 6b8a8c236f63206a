// The duplicate search's report: each group with its labels' record
// numbers and fields side by side, why they were taken for one addressee,
// and what marking did; then a summary line. Text in UTF-8.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "exchange/duplicate_groups.h"
#include "labeldata/label_record.h"

namespace qs {

// What --mark did to one label of a group.
struct LabelMark {
  enum class Kind {
    kKept,           // the group's first label (or no marking asked)
    kMarked,         // the keyword put into keyword `keyword` (1-4)
    kAlreadyMarked,  // the label held the keyword already
    kNoRoom,         // no empty keyword: left as it is
    kNotReached,     // marking stopped before this label
  } kind = Kind::kKept;
  int keyword = 0;
};

// Group `number` (from 1): `labels` and `marks` in the order of
// g.records; `keyword` is "" when no marking was asked.
void WriteDuplicateGroup(std::ostream& out, int number, const DuplicateGroup& g,
                         const std::vector<LabelRecord>& labels,
                         const std::vector<LabelMark>& marks, const std::string& keyword);

struct DuplicateTotals {
  int64_t groups = 0;
  int64_t labels_in_groups = 0;
  int64_t labels_in_file = 0;
  int64_t marked = 0;
  int64_t no_room = 0;
};
// "2 groups, 5 labels (of 1234 labels in B:MAILING.LKF)", with the marks
// when a keyword was given.
std::string DuplicateSummary(const DuplicateTotals& t, const std::string& file,
                             const std::string& keyword);

}  // namespace qs
