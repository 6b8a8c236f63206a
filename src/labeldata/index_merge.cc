// RebuildIndexes: merges the pending lists into the index files chunk by
// chunk through the work buffer.
//
// Work buffer layout during a merge (byte offsets):
//   5000..        the additions, then the chunk read from the file behind them
//   swap (31000 normal, 15000 bulk)  SortRecords' swap area
// The boundary stack of the sort lives in sort_stack_, never in the buffer,
// so no run of equal keys can push it past the buffer's end.
//
// The additions are sorted once; each chunk read from the file is already in
// key order, so the two runs are combined in one pass. Entries with equal
// key parts stand in no particular order, so the files hold the same
// entries in the same key order as a full sort of every chunk would give.
// The pending deletions are sorted once as well and taken out of each chunk
// in one pass over it, so long runs of equal keys cost no more than others.
#include <algorithm>
#include <bitset>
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

constexpr int kMergeBase = 5000;
constexpr int kNormalChunk = 600;
constexpr int kNormalSwap = 31000;
constexpr int kBulkChunk = 500;
constexpr int kBulkSwap = 15000;

// Combines the sorted runs [0, a) and [a, a + b) of E-byte entries at `at`
// by their key parts (E - 4 bytes), through `scratch`.
void MergeRuns(uint8_t* at, int a, int b, int e, std::vector<uint8_t>& scratch) {
  if (a == 0 || b == 0) return;
  const int keylen = e - 4;
  const uint8_t* first = at;
  const uint8_t* second = at + static_cast<size_t>(a) * e;
  // Already in order: nothing to move (the usual case for the last chunk).
  if (std::memcmp(first + static_cast<size_t>(a - 1) * e, second, keylen) <= 0) return;
  scratch.resize(static_cast<size_t>(a + b) * e);
  int i = 0, j = 0;
  uint8_t* out = scratch.data();
  while (i < a && j < b) {
    const uint8_t* x = first + static_cast<size_t>(i) * e;
    const uint8_t* y = second + static_cast<size_t>(j) * e;
    if (std::memcmp(y, x, keylen) < 0) {
      std::memcpy(out, y, e);
      ++j;
    } else {
      std::memcpy(out, x, e);
      ++i;
    }
    out += e;
  }
  if (i < a) std::memcpy(out, first + static_cast<size_t>(i) * e, static_cast<size_t>(a - i) * e);
  if (j < b) std::memcpy(out, second + static_cast<size_t>(j) * e, static_cast<size_t>(b - j) * e);
  std::memcpy(at, scratch.data(), scratch.size());
}

constexpr size_t kFilterBits = 1024;
size_t FilterBit(const uint8_t* number) {
  uint32_t v;
  std::memcpy(&v, number, 4);
  return (v * 2654435761u) >> 22;  // the top 10 bits
}

// Removes from the `n` E-byte entries at `at` (sorted by key part) every
// entry equal in all E bytes to an unused one of `deletions` (sorted by all
// E bytes), marking each deletion used at most once, in one pass that keeps
// the order of the rest: the pass leaps by bisection to the run of each
// deletion's key and moves the entries between runs as blocks. Returns the
// entries left.
int RemoveDeletions(uint8_t* at, int n, int e, const std::vector<const std::string*>& deletions,
                    std::vector<char>& used) {
  const int keylen = e - 4;
  auto bytes = [](const std::string* d) { return reinterpret_cast<const uint8_t*>(d->data()); };
  auto entry = [&](int i) { return at + static_cast<size_t>(i) * e; };
  int kept = 0;  // entries [0, kept) stay
  int i = 0;     // entries [i, n) are still to be looked at
  auto keep_up_to = [&](int j) {
    if (kept != i && j > i) std::memmove(entry(kept), entry(i), static_cast<size_t>(j - i) * e);
    kept += j - i;
    i = j;
  };
  size_t d = 0;
  while (d < deletions.size() && i < n) {
    const uint8_t* key = bytes(deletions[d]);
    // The first entry from i whose key part is not below the deletion's.
    int lo = i, hi = n;
    while (lo < hi) {
      const int mid = lo + (hi - lo) / 2;
      if (std::memcmp(entry(mid), key, keylen) < 0) lo = mid + 1;
      else hi = mid;
    }
    keep_up_to(lo);
    // The deletions of this key part: [d, last), in order of all E bytes.
    size_t last = d;
    while (last < deletions.size() && std::memcmp(bytes(deletions[last]), key, keylen) == 0)
      ++last;
    // Record-number bytes of these deletions, as bits of a small filter, so
    // most entries of a long run are passed without a search.
    std::bitset<kFilterBits> filter;
    for (size_t k = d; k < last; ++k) filter.set(FilterBit(bytes(deletions[k]) + keylen));
    for (; i < n && std::memcmp(entry(i), key, keylen) == 0; ++i) {
      const uint8_t* p = entry(i);
      if (!filter.test(FilterBit(p + keylen))) {
        if (kept != i) std::memmove(entry(kept), p, e);
        ++kept;
        continue;
      }
      size_t k = std::lower_bound(deletions.begin() + d, deletions.begin() + last, p,
                                  [&](const std::string* x, const uint8_t* y) {
                                    return std::memcmp(bytes(x), y, e) < 0;
                                  }) - deletions.begin();
      while (k < last && std::memcmp(bytes(deletions[k]), p, e) == 0 && used[k]) ++k;
      if (k < last && std::memcmp(bytes(deletions[k]), p, e) == 0) {
        used[k] = 1;  // dropped
        continue;
      }
      if (kept != i) std::memmove(entry(kept), p, e);
      ++kept;
    }
    d = last;
  }
  keep_up_to(n);
  return kept;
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

int64_t IndexFiles::TransferIndexBlock(int location, int op, int64_t position, int offset,
                                       int64_t bytes) {
  int64_t moved = 0;
  uint8_t* at = merge_buf_ + offset;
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

int32_t IndexFiles::MergeIndexFile(const std::string& dos_name, int e,
                                   const std::vector<int>& slots, int32_t count,
                                   int chunk_entries, int swap_offset) {
  // An index that cannot be opened keeps its entries and its count. An
  // index file is never created here: a missing one is reported rather than
  // merged as empty. The bulk-sort file is scratch and may be made anew.
  if (!OpenMergeFile(dos_name, /*create=*/browse_.BulkMode != 0)) {
    in_doubt = true;
    return count;
  }
  const int pending_adds = std::clamp(pending_.PendingAdds, 0, pending_.AddCapacity);
  // The normal lists fit the work buffer's layout; the larger batches of an
  // import are merged the same way in a buffer of their own.
  uint8_t* buf = work_.data();
  const size_t most_adds = static_cast<size_t>(pending_adds) * slots.size();
  const size_t needed = kMergeBase + (most_adds + chunk_entries) * e;
  if (needed > static_cast<size_t>(swap_offset)) {
    swap_offset = static_cast<int>(needed);
    big_buffer_.assign(needed + e, 0);
    buf = big_buffer_.data();
  }
  merge_buf_ = buf;

  // Additions behind offset 5000, then sorted once by key part.
  int added = 0;
  for (int slot : slots)
    for (int pos = 0; pos < pending_adds; ++pos) {
      const std::string& a = pending_.adds[slot][pos];
      if (static_cast<int>(a.size()) != e) continue;
      std::memcpy(buf + kMergeBase + static_cast<size_t>(added) * e, a.data(), e);
      ++added;
    }
  sort_stack_.resize(static_cast<size_t>(added) + 2);
  SortRecords(1, e - 4, buf, swap_offset, kMergeBase, e, added, sort_stack_.data());

  // The pending deletions of these slots, sorted once, each used at most
  // once.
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

  // Entries stand at 32-bit byte positions.
  const int64_t limit = INT32_MAX / e;
  const int64_t c = std::min<int64_t>(std::max<int32_t>(count, 0), limit);
  int64_t read = 0;
  int64_t written = 0;
  bool failed = false;
  do {
    const int64_t want = std::min<int64_t>(chunk_entries, c - read);
    const int chunk_at = kMergeBase + added * e;
    int got = 0;
    if (want > 0) {
      const int64_t moved =
          TransferIndexBlock(loc::kTransferReadChunk, 0, read * e, chunk_at, want * e);
      // A read the user gave up on ends the reading: only what was read counts.
      if (moved < 0) {
        failed = true;
        in_doubt = true;
      }
      got = moved > 0 ? static_cast<int>(moved / e) : 0;
    }
    read += got;
    MergeRuns(buf + kMergeBase, added, got, e, merge_scratch_);
    int total = added + got;

    const int left = RemoveDeletions(buf + kMergeBase, total, e, deletions, used);
    const int removed_here = total - left;
    total = left;

    // The largest `added` entries stay for the next chunk; when deletions
    // took more than the chunk held, fewer stay and nothing is written.
    const int w = std::max(0, got - removed_here);
    added = total - w;
    if (w > 0) {
      if (TransferIndexBlock(loc::kTransferWriteChunk, 1, written * e, kMergeBase,
                             static_cast<int64_t>(w) * e) < 0) {
        // The file holds a valid sorted prefix up to here and no more.
        in_doubt = true;
        CloseIndexFile();
        return static_cast<int32_t>(written);
      }
      written += w;
    }
    MoveBytes(buf, kMergeBase + w * e, added * e, buf, kMergeBase);
    // A file shorter than its entry count ends the reading.
    if (got == 0) break;
  } while (read < c && !failed);

  if (added > 0) {
    if (TransferIndexBlock(loc::kTransferWriteAdditions, 1, written * e, kMergeBase,
                           static_cast<int64_t>(added) * e) >= 0)
      written += added;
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

void IndexFiles::RebuildIndexes() {
  if (pending_.PendingAdds == 0 && pending_.PendingDeletes == 0) return;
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
    MergeIndexFile(name, kBulkEntryLength, {0}, browse_.IndexCount, kBulkChunk, kBulkSwap);
    pending_.PendingAdds = 0;
    return;
  }

  for (int order = 0; order < kIndexCount; ++order) {
    const std::vector<int> slots =
        order < 5 ? std::vector<int>{order} : std::vector<int>{5, 6, 7, 8};
    file_.IndexEntryCounts[order] =
        MergeIndexFile(IndexName(order), kIndexEntryLength[order], slots,
                       file_.IndexEntryCounts[order], kNormalChunk, kNormalSwap);
  }
  if (browse_.FileKind == 1) return;

  // A merge that lost entries on the way (a failure the user went on
  // after) leaves the mark set, so the next open makes the indexes again.
  labels_.WriteEntryCounts(file_.IndexEntryCounts, /*in_step=*/!in_doubt);
  labels_.Flush();
  pending_.Clear();
}

}  // namespace qs
