// RebuildIndexes: merges the pending lists, and the batches of additions an
// import held back, into the index files.
//
// Each batch of additions is sorted once by SortRecords, whose order among
// equal keys is part of the files. A merge then reads each index file a
// chunk at a time and combines it with the sorted batches in one pass:
// among equal key parts a later batch's entry goes before an earlier
// batch's and every batch's before the file's, which is where merging the
// batches one after another, each into the file the one before left, puts
// them. So an import may hold its batches and merge them together, and the
// file holds the same bytes as merges batch by batch would give. A pending
// deletion takes out the first entry in that order equal to it in every
// byte, each deletion at most once.
//
// The merged entries are written back into the same file behind the
// reading: only places already read are written while the file is read.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "labeldata/index_files.h"
#include "labeldata/locations.h"
#include "labeldata/coding.h"
#include "labeldata/sort_toolkit.h"
#include "platform/drives.h"

namespace qs {
namespace {

constexpr int kNormalChunk = 600;
constexpr int kNormalSwap = 31000;
constexpr int kBulkChunk = 500;
constexpr int kBulkSwap = 15000;

// The pending slots that feed index `order` (0-5): keywords 1-4 all go
// into the sixth.
std::vector<int> SlotsOf(int order) {
  return order < 5 ? std::vector<int>{order} : std::vector<int>{5, 6, 7, 8};
}

// Merged entries not yet written, taken from the front as they are.
class OutputEntries {
 public:
  explicit OutputEntries(int e) : e_(e) {}
  void Add(const uint8_t* entry) {
    if (used_ + e_ > bytes_.size()) bytes_.resize(std::max<size_t>(64 * 1024, 2 * bytes_.size()));
    std::memcpy(bytes_.data() + used_, entry, e_);
    used_ += e_;
  }
  int64_t size() const { return static_cast<int64_t>(used_ - head_) / e_; }
  uint8_t* front() { return bytes_.data() + head_; }
  void Drop(int64_t entries) {
    head_ += static_cast<size_t>(entries) * e_;
    // Moved down only when more than half is gone, so each entry moves a
    // bounded number of times however much stays behind.
    if (head_ * 2 >= used_) {
      std::memmove(bytes_.data(), bytes_.data() + head_, used_ - head_);
      used_ -= head_;
      head_ = 0;
    }
  }

 private:
  int e_;
  std::vector<uint8_t> bytes_;
  size_t used_ = 0;
  size_t head_ = 0;
};

// The sorted runs of E-byte entries in `runs` (oldest first) as one sorted
// run: among equal key parts a later run's entries go first, each run's in
// its own order.
std::vector<uint8_t> CombineRuns(std::vector<std::vector<uint8_t>>& runs, int e) {
  if (runs.size() == 1) return std::move(runs[0]);
  const int keylen = e - 4;
  struct Run {
    const uint8_t* at;
    const uint8_t* end;
  };
  std::vector<Run> r;
  size_t total = 0;
  for (const auto& run : runs) {
    r.push_back({run.data(), run.data() + run.size()});
    total += run.size();
  }
  // A heap of the runs with entries left, the next entry on top.
  auto after = [&](int a, int b) {
    const int c = std::memcmp(r[a].at, r[b].at, keylen);
    return c > 0 || (c == 0 && a < b);
  };
  std::vector<int> heap;
  for (int i = 0; i < static_cast<int>(r.size()); ++i)
    if (r[i].at != r[i].end) heap.push_back(i);
  std::make_heap(heap.begin(), heap.end(), after);
  std::vector<uint8_t> out(total);
  uint8_t* to = out.data();
  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end(), after);
    Run& top = r[heap.back()];
    std::memcpy(to, top.at, e);
    to += e;
    top.at += e;
    if (top.at == top.end) heap.pop_back();
    else std::push_heap(heap.begin(), heap.end(), after);
  }
  runs.clear();
  return out;
}

}  // namespace

std::string IndexFiles::IndexName(int order) const {
  if (!file_.IndexFileNames[order].empty()) return file_.IndexFileNames[order];
  return CompanionName(file_.LabelFileName, kIndexExtensions[order]);
}

bool IndexFiles::OpenMergeFile(const std::string& dos_name, bool create) {
  merge_file_.Close();
  return Guarded(trap_, loc::kOpenIndexFile, [&] {
    OpenIndexFile(merge_file_, dos_name, 1, create);
  });
}

int64_t IndexFiles::TransferIndexBlock(int location, int op, int64_t position, uint8_t* at,
                                       int64_t bytes) {
  int64_t moved = 0;
  const bool done = Guarded(trap_, location, [&] {
    if (op == 0) {
      moved = merge_file_.ReadAt(position, at, bytes);
    } else {
      merge_file_.WriteAt(position, at, bytes);
      moved = bytes;
    }
  });
  return done ? moved : -1;
}

std::vector<uint8_t> IndexFiles::SortedAdditions(int e, const std::vector<int>& slots) {
  const int pending_adds = std::clamp(pending_.PendingAdds, 0, pending_.AddCapacity);
  std::vector<uint8_t> run;
  run.reserve(static_cast<size_t>(pending_adds) * slots.size() * e + e);
  for (int slot : slots)
    for (int pos = 0; pos < pending_adds; ++pos) {
      const std::string& a = pending_.adds[slot][pos];
      if (static_cast<int>(a.size()) == e) run.insert(run.end(), a.begin(), a.end());
    }
  const int added = static_cast<int>(run.size() / e);
  run.resize(run.size() + e);  // the swap area
  sort_stack_.resize(static_cast<size_t>(added) + 2);
  SortRecords(1, e - 4, run.data(), added * e, 0, e, added, sort_stack_.data());
  run.resize(static_cast<size_t>(added) * e);
  return run;
}

int32_t IndexFiles::MergeIndexFile(const std::string& dos_name, int e,
                                   const std::vector<int>& slots, int32_t count,
                                   int chunk_entries, std::vector<std::vector<uint8_t>>* held) {
  // An index that cannot be opened keeps its entries and its count. An
  // index file is never created here: a missing one is reported rather than
  // merged as empty. The bulk-sort file is scratch and may be made anew.
  if (!OpenMergeFile(dos_name, /*create=*/browse_.BulkMode != 0)) {
    in_doubt = true;
    return count;
  }
  const int keylen = e - 4;

  // The batches held, oldest first, then the pending one, as one run.
  std::vector<std::vector<uint8_t>> runs;
  if (held) runs.swap(*held);
  runs.push_back(SortedAdditions(e, slots));
  const std::vector<uint8_t> additions = CombineRuns(runs, e);
  const uint8_t* add = additions.data();
  const uint8_t* const adds_end = add + additions.size();

  // The pending deletions of these slots, sorted by all E bytes, each
  // used at most once.
  const int pending_deletes = std::clamp(pending_.PendingDeletes, 0, PendingLists::kMaxDeletes);
  std::vector<const std::string*> deletions;
  for (int slot : slots)
    for (int pos = 0; pos < pending_deletes; ++pos) {
      const std::string& d = pending_.deletes[slot][pos];
      if (static_cast<int>(d.size()) == e) deletions.push_back(&d);
    }
  std::sort(deletions.begin(), deletions.end(),
            [](const std::string* a, const std::string* b) { return *a < *b; });
  std::vector<char> used(deletions.size(), 0);
  auto bytes = [](const std::string* d) { return reinterpret_cast<const uint8_t*>(d->data()); };
  // The merge gives entries in key order, so the deletions of smaller key
  // parts are passed for good: `next` is the first one whose key part is
  // not below the last entry's, and only an entry of that key part is
  // looked for among them.
  size_t next = 0;
  auto deleted = [&](const uint8_t* entry) {
    while (next < deletions.size() && std::memcmp(bytes(deletions[next]), entry, keylen) < 0)
      ++next;
    if (next == deletions.size() || std::memcmp(bytes(deletions[next]), entry, keylen) != 0)
      return false;
    size_t k = std::lower_bound(deletions.begin() + next, deletions.end(), entry,
                                [&](const std::string* x, const uint8_t* y) {
                                  return std::memcmp(bytes(x), y, e) < 0;
                                }) - deletions.begin();
    while (k < deletions.size() && used[k] && std::memcmp(bytes(deletions[k]), entry, e) == 0)
      ++k;
    if (k == deletions.size() || std::memcmp(bytes(deletions[k]), entry, e) != 0) return false;
    used[k] = 1;
    return true;
  };

  // Entries stand at 32-bit byte positions.
  const int64_t limit = INT32_MAX / e;
  const int64_t c = std::min<int64_t>(std::max<int32_t>(count, 0), limit);
  chunk_.resize(static_cast<size_t>(chunk_entries) * e);
  OutputEntries out(e);
  int64_t read = 0;
  int64_t written = 0;
  bool reading = true;
  do {
    const int64_t want = std::min<int64_t>(chunk_entries, c - read);
    int64_t got = 0;
    if (want > 0) {
      const int64_t moved =
          TransferIndexBlock(loc::kTransferReadChunk, 0, read * e, chunk_.data(), want * e);
      // A read the user gave up on ends the reading: only what was read counts.
      if (moved < 0) in_doubt = true;
      got = moved > 0 ? moved / e : 0;
    }
    read += got;
    // A file shorter than its entry count ends the reading.
    reading = got > 0 && read < c;
    const uint8_t* from_file = chunk_.data();
    const uint8_t* const file_end = from_file + got * e;
    // Merged up to the chunk's last entry; while more of the file is to be
    // read, no addition can go out behind it. Among equal key parts the
    // addition goes first.
    for (;;) {
      const bool file_left = from_file != file_end;
      const uint8_t* entry;
      if (add != adds_end && (!file_left || std::memcmp(add, from_file, keylen) <= 0)) {
        if (!file_left && reading) break;
        entry = add;
        add += e;
      } else if (file_left) {
        entry = from_file;
        from_file += e;
      } else {
        break;
      }
      if (!deleted(entry)) out.Add(entry);
    }
    // Written over the places read so far.
    const int64_t w = std::min(out.size(), read - written);
    if (w > 0) {
      if (TransferIndexBlock(loc::kTransferWriteChunk, 1, written * e,
                             out.front(), w * e) < 0) {
        // The file holds a valid sorted prefix up to here and no more.
        in_doubt = true;
        CloseIndexFile();
        return static_cast<int32_t>(written);
      }
      written += w;
      out.Drop(w);
    }
  } while (reading);

  if (out.size() > 0) {
    if (TransferIndexBlock(loc::kTransferWriteAdditions, 1, written * e,
                           out.front(), out.size() * e) >= 0)
      written += out.size();
    else
      in_doubt = true;
  }
  // On the device before the header says the indexes are in step.
  if (browse_.BulkMode == 0 &&
      !Guarded(trap_, loc::kIndexFileSync, [&] { merge_file_.Sync(); }))
    in_doubt = true;
  CloseIndexFile();
  return static_cast<int32_t>(written);
}

void IndexFiles::HoldAdditions() {
  if (browse_.BulkMode != 0 || pending_.PendingDeletes != 0 || pending_.PendingAdds <= 0) {
    RebuildIndexes();
    return;
  }
  pending_.DeletedRecords.fill(0);
  pending_.DeletedCount = 0;
  browse_.JustAccessed = 0;
  CloseIndex();
  for (int order = 0; order < kIndexCount; ++order)
    held_[order].push_back(SortedAdditions(kIndexEntryLength[order], SlotsOf(order)));
  held_labels_ += std::clamp(pending_.PendingAdds, 0, pending_.AddCapacity);
  pending_.Clear();
}

void IndexFiles::DropHeld() {
  for (auto& runs : held_) runs.clear();
  held_labels_ = 0;
}

void IndexFiles::RebuildIndexes() {
  if (pending_.PendingAdds == 0 && pending_.PendingDeletes == 0 && held_labels_ == 0) return;
  pending_.DeletedRecords.fill(0);
  pending_.DeletedCount = 0;
  browse_.JustAccessed = 0;
  CloseIndex();

  const bool bulk = browse_.BulkMode != 0;
  const int swap = bulk ? kBulkSwap : kNormalSwap;
  const int largest_entry = bulk ? kBulkEntryLength : kIndexEntryLength[0];
  if (work_.size() < swap + largest_entry) {
    trap_.Failed(err::kOutOfMemory, loc::kMergeBufferTooSmall);
    return;
  }

  if (bulk) {
    const std::string name = bulk_file_name.empty()
                                 ? CompanionName(file_.LabelFileName, kBulkExtension)
                                 : bulk_file_name;
    MergeIndexFile(name, kBulkEntryLength, {0}, browse_.IndexCount, kBulkChunk, nullptr);
    pending_.PendingAdds = 0;
    return;
  }

  for (int order = 0; order < kIndexCount; ++order)
    file_.IndexEntryCounts[order] =
        MergeIndexFile(IndexName(order), kIndexEntryLength[order], SlotsOf(order),
                       file_.IndexEntryCounts[order], kNormalChunk, &held_[order]);
  DropHeld();
  chunk_ = std::vector<uint8_t>();
  if (browse_.FileKind == 1) return;

  // A merge that lost entries on the way (a failure the user went on
  // after) leaves the mark set, so the next open makes the indexes again.
  labels_.WriteEntryCounts(file_.IndexEntryCounts, /*in_step=*/!in_doubt);
  labels_.Flush();
  pending_.Clear();
}

}  // namespace qs
