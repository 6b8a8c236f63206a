/*
 * Puts bulk-sort entries into file order and settles their group marks, all in memory.
 * BulkRunSorter sorts each batch of 100 raw entries as it fills, then orders the whole run by key
 * part and tie rank. BulkGrouper expects entries already in that order: its five-character pass
 * hands an entry to the three-character pass once its own mark is settled, and Finish must follow
 * the last Add.
 */
#include "labeldata/bulk_sort_order.h"

#include <algorithm>
#include <cstring>

#include "labeldata/file_format.h"
#include "labeldata/sort_toolkit.h"

namespace qs {
namespace {

constexpr int kEntry = kBulkEntryLength;
constexpr int kGroupSize = 10;

}  // namespace

uint64_t BulkKeyPart(const uint8_t* entry) {
  uint64_t k = 0;
  for (int i = 0; i < kBulkKeyPart; ++i) k = (k << 8) | entry[i];
  return k;
}

void BulkEntryBytes(const BulkRunKey& k, uint8_t* out) {
  for (int i = 0; i < kBulkKeyPart; ++i)
    out[i] = static_cast<uint8_t>(k.key >> (8 * (kBulkKeyPart - 1 - i)));
  std::memcpy(out + kBulkKeyPart, k.number, 4);
}

void BulkRunSorter::Add(const uint8_t* entry) {
  raw_.insert(raw_.end(), entry, entry + kEntry);
  if (size() % kBulkBatchKeys == 0) SortLastBatch();
}

// The batch exactly as the merge sorts it: SortRecords on the key part,
// with the batch's keys in the order they were collected.
void BulkRunSorter::SortLastBatch() {
  // A size of 200 takes the last 100 entries and 250 the last 50; an empty sorter gives 0 and
  // returns below.
  const int n = size() % kBulkBatchKeys == 0 ? std::min(size(), kBulkBatchKeys)
                                             : size() % kBulkBatchKeys;
  if (n < 2) return;
  const size_t bytes = static_cast<size_t>(n) * kEntry;
  uint8_t* at = raw_.data() + raw_.size() - bytes;
  batch_.resize(static_cast<size_t>(kBulkBatchKeys + 1) * kEntry);
  stack_.resize(kBulkBatchKeys + 2);
  std::memcpy(batch_.data(), at, bytes);
  SortRecords(1, kBulkKeyPart, batch_.data(), kBulkBatchKeys * kEntry, 0, kEntry, n,
              stack_.data());
  std::memcpy(at, batch_.data(), bytes);
}

const std::vector<BulkRunKey>& BulkRunSorter::Sort() {
  // Full batches were sorted in Add; sorting one again could reorder its equal keys, as
  // SortRecords is not stable.
  if (size() % kBulkBatchKeys != 0) SortLastBatch();
  const int n = size();
  // With 250 keys there are 3 batches: key 0 gets tie 200 and key 249 gets tie 49, so the last
  // batch leads.
  const int batches = (n + kBulkBatchKeys - 1) / kBulkBatchKeys;
  sorted_.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const uint8_t* e = raw_.data() + static_cast<size_t>(i) * kEntry;
    BulkRunKey& k = sorted_[static_cast<size_t>(i)];
    k.key = BulkKeyPart(e);
    // Later batches first among equal key parts, each batch in its order.
    k.tie = static_cast<uint32_t>((batches - 1 - i / kBulkBatchKeys) * kBulkBatchKeys +
                                  i % kBulkBatchKeys);
    std::memcpy(k.number, e + kBulkKeyPart, 4);
  }
  std::sort(sorted_.begin(), sorted_.end());
  raw_.clear();
  return sorted_;
}

void BulkGrouper::Add(int64_t index, const uint8_t* entry) {
  if (!any_ || std::memcmp(entry, five_, 5) != 0) {
    // Must run before five_ is overwritten, since the held entries go to Three with the old
    // prefix.
    if (any_) EndFive();
    any_ = true;
    std::memcpy(five_, entry, 5);
    five_count_ = 0;
  }
  ++five_count_;
  if (five_count_ > kGroupSize) {
    Three(index, five_, true);
  } else {
    five_pending_.push_back(index);
    if (five_count_ == kGroupSize) {
      for (int64_t i : five_pending_) Three(i, five_, true);
      five_pending_.clear();
    }
  }
}

// The five-digit run ended short of a group: its entries stay "1".
void BulkGrouper::EndFive() {
  for (int64_t i : five_pending_) Three(i, five_, false);
  five_pending_.clear();
}

void BulkGrouper::Three(int64_t index, const uint8_t* prefix, bool five) {
  if (five) mark_(index, '5');
  if (!three_any_ || std::memcmp(prefix, three_, 3) != 0) {
    three_any_ = true;
    std::memcpy(three_, prefix, 3);
    three_count_ = 1;  // the first entry counts whatever its mark
    three_grouped_ = false;
    three_pending_.clear();
    if (!five) three_pending_.push_back(index);
    return;
  }
  // Ten entries marked "5", then nine left at "1" in one run: the first counts 1, the other fives
  // are skipped here, and the nine bring the count to 10, so those nine get "3".
  if (five) return;
  ++three_count_;
  if (three_grouped_) {
    mark_(index, '3');
    return;
  }
  three_pending_.push_back(index);
  if (three_count_ >= kGroupSize) {
    three_grouped_ = true;
    for (int64_t i : three_pending_) mark_(i, '3');
    three_pending_.clear();
  }
}

void BulkGrouper::Finish() {
  // No later entry closes the last run, so it is closed here; threes still pending after it keep
  // their "1".
  if (any_) EndFive();
  any_ = false;
  three_any_ = false;
  three_pending_.clear();
}

}  // namespace qs
