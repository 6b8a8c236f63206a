// Groups of labels that are one addressee at one address. Every live
// label is first given its match block (ZIP and house number, see
// MatchBlockOf) in one pass, the blocks are sorted, and only the labels of
// a block of two or more are read again and compared pair by pair, so the
// work grows with the labels and the memory is 16 bytes a label.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "labeldata/label_record.h"

namespace qs {

// The labels a search runs over.
class DuplicateSource {
 public:
  virtual ~DuplicateSource() = default;
  // Calls `take` for every live label with its record number.
  virtual void EachLabel(const std::function<void(int32_t, const LabelRecord&)>& take) = 0;
  // Label `record` (one EachLabel gave).
  virtual LabelRecord Read(int32_t record) = 0;
};

// Two labels of a group and why they are one addressee (duplicate_match.h
// reason bits).
struct DuplicateLink {
  int32_t a = 0;
  int32_t b = 0;
  uint32_t reasons = 0;
};

struct DuplicateGroup {
  // In sort-line order (the key of the sort-line index, then record
  // number); the first is the one kept.
  std::vector<int32_t> records;
  // One link fewer than records: each joins a label to the group.
  std::vector<DuplicateLink> links;
  std::string first_key;  // the sort-line key of records[0]
};

// The groups of `source`, in the sort-line order of their first labels.
// `labels_seen` receives the number of live labels.
std::vector<DuplicateGroup> FindDuplicateGroups(DuplicateSource& source, int64_t* labels_seen);

// The groups among `labels` compared all with all (the labels of one
// block, or a small list in a test), in the same order.
struct NumberedLabel {
  int32_t record;
  LabelRecord label;
};
std::vector<DuplicateGroup> GroupsAmong(const std::vector<NumberedLabel>& labels);

// The key a group is put in order by: sort line and the first two
// characters of address line 1, as the sort-line index holds it.
std::string SortLineKey(const LabelRecord& label);

}  // namespace qs
