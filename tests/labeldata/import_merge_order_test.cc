// The index files a bulk load leaves are the ones its batches give when
// each is merged on its own, in turn: the batch's entries sorted by
// SortRecords (whose order among equal keys is its own), then combined
// with the file's entries, a batch's entry ahead of the file's where their
// key parts are equal, and each pending deletion taking out the first
// entry equal to it in every byte. The model below merges batch by batch
// that way; the file must hold the same bytes however the merges are done.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "labeldata/file_format.h"
#include "labeldata/index_files.h"
#include "labeldata/label_fixture.h"
#include "labeldata/open_label_file.h"
#include "labeldata/sort_toolkit.h"

namespace qs::testing {
namespace {

using EntryList = std::vector<std::string>;

// One batch of additions for index `order`, sorted as a merge sorts it.
EntryList SortedBatch(int order, const std::vector<std::pair<LabelRecord, int32_t>>& batch) {
  const int e = kIndexEntryLength[order];
  const std::vector<int> slots = order < 5 ? std::vector<int>{order} : std::vector<int>{5, 6, 7, 8};
  std::string table;
  for (int slot : slots)
    for (const auto& [label, n] : batch) table += BuildIndexEntry(slot, label, n);
  const int count = static_cast<int>(table.size()) / e;
  std::vector<uint8_t> buf(table.size() + e);
  std::memcpy(buf.data(), table.data(), table.size());
  std::vector<uint16_t> stack(static_cast<size_t>(count) + 2);
  SortRecords(1, e - 4, buf.data(), static_cast<int>(table.size()), 0, e, count, stack.data());
  EntryList out;
  for (int i = 0; i < count; ++i)
    out.emplace_back(reinterpret_cast<const char*>(buf.data()) + static_cast<size_t>(i) * e, e);
  return out;
}

// The merge of one batch into the entries of a file, as described above.
EntryList MergeBatch(const EntryList& file, const EntryList& batch, EntryList deletions) {
  auto key = [](const std::string& x) { return x.substr(0, x.size() - 4); };
  EntryList merged;
  size_t i = 0, j = 0;
  while (i < batch.size() || j < file.size()) {
    if (j == file.size() || (i < batch.size() && key(batch[i]) <= key(file[j])))
      merged.push_back(batch[i++]);
    else
      merged.push_back(file[j++]);
  }
  EntryList out;
  for (const std::string& x : merged) {
    auto d = std::find(deletions.begin(), deletions.end(), x);
    if (d != deletions.end()) deletions.erase(d);
    else out.push_back(x);
  }
  return out;
}

class ImportMergeOrder : public LabelFileTest {
 protected:
  // Label i: few sort lines, states, ZIPs and keywords, so every index has
  // long runs of equal key parts; some fields are empty (no entry).
  static LabelRecord Varied(uint32_t i) {
    const uint32_t x = i * 2654435761u;
    static const char* names[] = {"SMITH, ANNA", "SMITH, ANNA", "JONES", "SMITH, ANNA", "ABEL"};
    std::vector<std::string> kw;
    for (uint32_t k = 0; k < (x >> 7) % 5; ++k) kw.push_back("KW" + std::to_string((x >> k) % 3));
    return MakeLabel(names[(x >> 3) % 5], (x >> 9) % 4 == 0 ? "" : ((x >> 11) % 2 ? "OH" : "NY"),
                     (x >> 13) % 3 == 0 ? "43210" : "4321" + std::to_string((x >> 15) % 2),
                     (x >> 17) % 2 ? "" : "614-555-1212",
                     (x >> 19) % 2 ? "  -  -  " : "12-0" + std::to_string((x >> 21) % 3) + "-87",
                     kw);
  }

  // Merges what the model's batch holds into the model's files.
  void ModelMerge() {
    for (int order = 0; order < 6; ++order)
      model[order] = MergeBatch(model[order], SortedBatch(order, batch), model_deletions[order]);
    batch.clear();
    for (auto& d : model_deletions) d.clear();
  }

  std::vector<std::pair<LabelRecord, int32_t>> batch;
  std::vector<EntryList> model = std::vector<EntryList>(6);
  std::vector<EntryList> model_deletions = std::vector<EntryList>(6);
};

TEST_F(ImportMergeOrder, BulkLoadLeavesTheFilesBatchByBatchMergesGive) {
  labels.Close();
  OpenLabelFile file(trap, work, fs);
  file.Name("B:TEST.LKF");
  file.labels.Open("B:TEST.LKF");
  file.labels.ReadHeader(file.state);
  PendingLists& p = file.pending;

  // A file already holding labels, some deleted again, merged in the
  // ordinary batches of a hundred.
  uint32_t next = 0;
  std::vector<int32_t> saved;
  for (int k = 0; k < 450; ++k) {
    if (p.PendingAdds >= p.AddCapacity) {
      file.indexes.RebuildIndexes();
      ModelMerge();
    }
    const LabelRecord label = Varied(next++);
    const int32_t n = file.labels.SaveLabel(file.state, label);
    const LabelRecord stored = file.labels.ReadRecord(n);
    QueueAddition(p, stored, n);
    batch.emplace_back(stored, n);
    saved.push_back(n);
  }
  file.indexes.RebuildIndexes();
  ModelMerge();
  for (int k = 0; k < 30; ++k) {
    const int32_t n = saved[static_cast<size_t>(k * 13 % 450)];
    const LabelRecord old = file.labels.DeleteLabel(file.state, n);
    if (old.IsDeleted()) continue;
    QueueDeletion(p, old, n);
    for (int slot = 0; slot < 9; ++slot) {
      const std::string e = BuildIndexEntry(slot, old, n);
      if (!e.empty()) model_deletions[std::min(slot, 5)].push_back(e);
    }
  }
  file.indexes.RebuildIndexes();
  ModelMerge();

  // The bulk load: batches as large as the file, up to the largest.
  file.SizeImportBatch();
  for (int k = 0; k < 42000; ++k) {
    bool from_free_list = false;
    const int32_t n = file.labels.AllocateRecord(file.state, &from_free_list);
    const LabelRecord label = Varied(next++);
    QueueAddition(p, label, n);
    batch.emplace_back(label, n);
    file.labels.StoreLabel(file.state, n, label, from_free_list);
    if (p.PendingAdds >= p.AddCapacity) {
      file.MergeImportBatch();
      ModelMerge();
    }
  }
  file.indexes.RebuildIndexes();
  ModelMerge();
  file.Close();

  EXPECT_TRUE(trap.calls.empty());
  for (int order = 0; order < 6; ++order) {
    SCOPED_TRACE(kIndexExtensions[order]);
    std::string want;
    for (const std::string& x : model[order]) want += x;
    const std::string got = FileBytes(std::string("TEST") + kIndexExtensions[order]);
    EXPECT_EQ(file.state.IndexEntryCounts[order], static_cast<int32_t>(model[order].size()));
    EXPECT_EQ(got.size(), want.size());
    EXPECT_TRUE(got == want) << "the entries differ in bytes or order";
  }
}

}  // namespace
}  // namespace qs::testing
