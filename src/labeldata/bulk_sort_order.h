// The order and the marks of the bulk-sort file, without any file access.
//
// Bulk-sort entry (12 bytes): 0-4 the first 5 characters of ZIP, 5-6 the
// first 2 of the sort line, 7 the mark ("1" not grouped, "5" five-digit
// group, "3" three-digit group), 8-11 the record number as a single.
// Entries stand in ascending byte order of bytes 0-7 (the key part).
//
// Equal key parts: the file is defined as the one the index merge builds
// when it is fed the keys in batches of 100 in the order they were
// collected. The merge sorts each batch with SortRecords (not stable) and
// puts a batch's entries before the file's entries of the same key part, so
// among equal key parts the later batch comes first, and within a batch
// the order SortRecords left. BulkRunSorter reproduces that order for any
// run of whole batches without merging into a growing file, so a selection
// of N keys costs N log N instead of N * N / 100.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "labeldata/file_format.h"

namespace qs {

constexpr int kBulkBatchKeys = 100;
constexpr int kBulkKeyPart = 8;
constexpr int kBulkMarkByte = 7;

// One key of a sorted run: the key part as a big-endian number (so integer
// order is byte order), its rank among equal key parts within the run, and
// the record-number bytes.
struct BulkRunKey {
  uint64_t key;
  uint32_t tie;
  uint8_t number[4];
  bool operator<(const BulkRunKey& o) const {
    return key != o.key ? key < o.key : tie < o.tie;
  }
};

uint64_t BulkKeyPart(const uint8_t* entry);
// Writes the 12 bytes of `k` to `out`.
void BulkEntryBytes(const BulkRunKey& k, uint8_t* out);

// Collects keys in selection order and sorts them as one run.
// REQUIRES: the run starts at a batch boundary of the whole selection
// (every run but the last holds a multiple of 100 keys).
class BulkRunSorter {
 public:
  void Add(const uint8_t* entry);
  int size() const { return static_cast<int>(raw_.size() / kBulkEntryLength); }
  // The run in file order (for equal key parts: later batch first, then
  // the order SortRecords gives within a batch). Clears the collected keys.
  const std::vector<BulkRunKey>& Sort();

 private:
  void SortLastBatch();
  std::vector<uint8_t> raw_;
  std::vector<uint8_t> batch_;  // a batch and the swap area
  std::vector<uint16_t> stack_;
  std::vector<BulkRunKey> sorted_;
};

// The two grouping passes done in one stream over the entries in file
// order, holding at most nine entries per pass undecided: a run of equal
// first five characters with 10 or more entries is marked "5"; then a run
// of equal first three characters is marked "3" (its entries marked "1")
// when its first entry plus its later entries marked "1" count 10 or more.
// Reports every entry whose mark changes through `mark(index, mark)`, in
// no particular order; entries not reported keep their mark "1".
class BulkGrouper {
 public:
  using MarkFn = std::function<void(int64_t index, uint8_t mark)>;
  explicit BulkGrouper(MarkFn mark) : mark_(std::move(mark)) {}
  // REQUIRES: indexes 0, 1, 2 ... in file order, each entry marked "1".
  void Add(int64_t index, const uint8_t* entry);
  void Finish();

 private:
  void EndFive();
  void Three(int64_t index, const uint8_t* prefix, bool five);

  MarkFn mark_;
  bool any_ = false;
  uint8_t five_[5] = {};
  int64_t five_count_ = 0;
  std::vector<int64_t> five_pending_;
  bool three_any_ = false;
  uint8_t three_[3] = {};
  int64_t three_count_ = 0;
  bool three_grouped_ = false;
  std::vector<int64_t> three_pending_;
};

}  // namespace qs
