/*
 * Sorts the labels by match block, reads back only blocks of two or more, and joins the matching
 * labels of a block into groups. AddGroupsOf does the joining with a union-find forest over label
 * indices and appends to a shared result, so it can run once per block; labels of different blocks
 * are not compared. GroupsAmong treats its whole list as one block. PutInOrder comes last, because
 * groups arrive in block order.
 */
#include "exchange/duplicate_groups.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <tuple>

#include "exchange/duplicate_match.h"

namespace qs {
namespace {

// Follows parents up to the root of the group, halving the path on the way, which is why a lookup
// changes `parent`.
int Find(std::vector<int>& parent, int i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

void AddGroupsOf(const std::vector<NumberedLabel>& labels, std::vector<DuplicateGroup>* out) {
  const int count = static_cast<int>(labels.size());
  std::vector<LabelForMatch> read;
  read.reserve(labels.size());
  for (const NumberedLabel& l : labels) read.push_back(ReadLabelForMatch(l.label));
  std::vector<int> parent(labels.size());
  std::iota(parent.begin(), parent.end(), 0);
  std::vector<DuplicateLink> links;
  std::vector<int> link_root;
  for (int i = 0; i < count; ++i) {
    for (int j = i + 1; j < count; ++j) {
      // A pair already joined is skipped, which leaves one link fewer than labels in a group.
      // Joining carries over: if A matches B and B matches C, all three are one group even where A
      // and C did not match.
      if (Find(parent, i) == Find(parent, j)) continue;
      uint32_t reasons = 0;
      if (!SameAddressee(read[i], read[j], &reasons)) continue;
      parent[Find(parent, j)] = Find(parent, i);
      links.push_back({labels[i].record, labels[j].record, reasons});
      // Keeps a label index, since a later join can put this root under another; the final root is
      // looked up after the loops.
      link_root.push_back(i);
    }
  }
  if (links.empty()) return;
  std::vector<int> group_of(labels.size(), -1);
  // Groups before this position come from earlier blocks and already hold record numbers; only
  // those after it hold indices to be converted.
  const size_t first_new = out->size();
  std::vector<int> size(labels.size(), 0);
  for (int i = 0; i < count; ++i) ++size[Find(parent, i)];
  for (int i = 0; i < count; ++i) {
    const int root = Find(parent, i);
    if (size[root] < 2) continue;
    if (group_of[root] < 0) {
      group_of[root] = static_cast<int>(out->size());
      out->emplace_back();
    }
    (*out)[group_of[root]].records.push_back(i);  // index for now
  }
  for (size_t k = 0; k < links.size(); ++k)
    (*out)[group_of[Find(parent, link_root[k])]].links.push_back(links[k]);
  for (size_t g = first_new; g < out->size(); ++g) {
    DuplicateGroup& group = (*out)[g];
    std::vector<std::pair<std::string, int32_t>> keyed;
    for (int32_t i : group.records)
      keyed.emplace_back(SortLineKey(labels[i].label), labels[i].record);
    std::sort(keyed.begin(), keyed.end());
    group.records.clear();
    for (const auto& k : keyed) group.records.push_back(k.second);
    group.first_key = keyed.front().first;
  }
}

void PutInOrder(std::vector<DuplicateGroup>* groups) {
  std::sort(groups->begin(), groups->end(), [](const DuplicateGroup& x, const DuplicateGroup& y) {
    return std::tie(x.first_key, x.records.front()) < std::tie(y.first_key, y.records.front());
  });
}

}  // namespace

std::string SortLineKey(const LabelRecord& label) {
  return label.Field(1) + label.Field(2).substr(0, 2);
}

std::vector<DuplicateGroup> GroupsAmong(const std::vector<NumberedLabel>& labels) {
  std::vector<DuplicateGroup> groups;
  AddGroupsOf(labels, &groups);
  PutInOrder(&groups);
  return groups;
}

std::vector<DuplicateGroup> FindDuplicateGroups(DuplicateSource& source, int64_t* labels_seen) {
  struct Keyed {
    uint64_t block;
    int32_t record;
    bool operator<(const Keyed& o) const {
      return block != o.block ? block < o.block : record < o.record;
    }
  };
  std::vector<Keyed> keys;
  source.EachLabel([&](int32_t record, const LabelRecord& label) {
    keys.push_back({MatchBlockOf(label), record});
  });
  keys.shrink_to_fit();
  *labels_seen = static_cast<int64_t>(keys.size());
  std::sort(keys.begin(), keys.end());
  std::vector<DuplicateGroup> groups;
  std::vector<NumberedLabel> block;
  for (size_t i = 0; i < keys.size();) {
    size_t end = i + 1;
    while (end < keys.size() && keys[end].block == keys[i].block) ++end;
    // Sorted blocks 5, 5, 7 give i=0, end=2, which is read and compared, then i=2, end=3, which is
    // skipped.
    if (end - i >= 2) {
      block.clear();
      for (size_t k = i; k < end; ++k)
        block.push_back({keys[k].record, source.Read(keys[k].record)});
      AddGroupsOf(block, &groups);
    }
    i = end;
  }
  PutInOrder(&groups);
  return groups;
}

}  // namespace qs
