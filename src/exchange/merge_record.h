// Word-processor merge records: one 283-byte record per label, from the
// start of the file, nothing else in it and no carriage return anywhere.
// Each field is followed by the end-of-field code 18 and a line feed; the
// record ends with the end-of-record code 5 and a line feed:
//   slot  bytes  content
//   1-4    32    fields 1-4 (30 characters), 18, 10
//   5      16    field 5 (14), 18, 10
//   6       6    field 6 (4), 18, 10
//   7      12    field 7 (10), 18, 10
//   8      17    field 8 (15), 18, 10
//   9      32    field 9 (28), 18, 10, two blanks
//   10     10    field 10 (8), 18, 10
//   11-15  12    fields 11-15 (10 each), 18, 10
//   16      2    5, 10
// The comment's two trailing blanks follow its line feed, so the merge
// program sees the action-date field begin with two blanks.
#pragma once
#include <string>

#include "labeldata/label_record.h"

namespace qs {

constexpr int kMergeRecordLength = 283;
constexpr char kMergeEndOfField = 18;
constexpr char kMergeEndOfRecord = 5;

// The 283-byte merge record of `label`.
std::string MergeRecord(const LabelRecord& label);

}  // namespace qs
