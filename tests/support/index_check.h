// Whether the six indexes of a label file hold exactly its live labels:
// each live label's every entry in the index of its order, nothing else
// within the header's entry counts, each index in key order.
#pragma once
#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "labeldata/file_format.h"
#include "labeldata/index_files.h"
#include "labeldata/label_file.h"
#include "platform/drives.h"

namespace qs::testing {

// "" when they do; else what is wrong. `st` gives the counts and names
// (the header as `labels` was read into it).
inline std::string IndexesVersusLabels(LabelFile& labels, const LabelFileState& st) {
  std::array<std::multiset<std::string>, 6> want;
  for (int32_t n = kFirstLabelRecord; n <= st.HighestRecord; ++n) {
    const LabelRecord r = labels.ReadRecord(n);
    if (r.IsDeleted()) continue;
    for (int slot = 0; slot < 9; ++slot) {
      const std::string e = BuildIndexEntry(slot, r, n);
      if (!e.empty()) want[std::min(slot, kKeywordIndex)].insert(e);
    }
  }
  for (int order = 0; order < 6; ++order) {
    const std::string what = std::string(kIndexExtensions[order]) + ": ";
    std::ifstream in(ResolveFileName(st.IndexFileNames[order], labels.fs()), std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    const int e = kIndexEntryLength[order];
    if (bytes.size() < static_cast<size_t>(st.IndexEntryCounts[order]) * e)
      return what + "shorter than its count";
    std::multiset<std::string> got;
    std::string previous;
    for (int i = 0; i < st.IndexEntryCounts[order]; ++i) {
      const std::string entry = bytes.substr(static_cast<size_t>(i) * e, e);
      if (previous.compare(0, e - 4, entry, 0, e - 4) > 0) return what + "out of key order";
      previous = entry;
      got.insert(entry);
    }
    if (got != want[order])
      return what + std::to_string(got.size()) + " entries for " +
             std::to_string(want[order].size()) + " the labels give";
  }
  return "";
}

// A trap that goes on after every failure, for the checks' own reads.
class GoOnTrapForChecks : public ErrorTrap {
 public:
  TrapAnswer Failed(int, int) override { return TrapAnswer::kGoOn; }
};

// The same for the label file `dos_name`, opened on its own for reading.
inline std::string IndexesVersusLabels(const std::string& dos_name, ErrorTrap& trap,
                                       FileSystem& fs = RealFileSystem()) {
  LabelFile labels(trap, fs);
  labels.OpenAlone(dos_name);
  LabelFileState st;
  st.LabelFileName = dos_name;
  for (int i = 0; i < 6; ++i) st.IndexFileNames[i] = CompanionName(dos_name, kIndexExtensions[i]);
  labels.ReadHeader(st);
  if (labels.unsorted_on_open()) return "the unsorted mark is set";
  const std::string verdict = IndexesVersusLabels(labels, st);
  labels.Close();
  return verdict;
}

}  // namespace qs::testing
