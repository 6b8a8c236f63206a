#include "labeldata/sort_toolkit.h"

#include <cstring>

namespace qs {

namespace {

// The boundary stack as 16-bit values; in the buffer it need not be aligned.
class BoundaryStack {
 public:
  explicit BoundaryStack(uint8_t* at) : at_(at) {}
  void Push(int v) {
    const uint16_t u = static_cast<uint16_t>(v);
    std::memcpy(at_ + 2 * size_, &u, 2);
    ++size_;
    if (size_ > deepest_) deepest_ = size_;
  }
  int Top() const {
    uint16_t u;
    std::memcpy(&u, at_ + 2 * (size_ - 1), 2);
    return u;
  }
  void Pop() { --size_; }
  bool Empty() const { return size_ == 0; }
  int deepest() const { return deepest_; }

 private:
  uint8_t* at_;
  int size_ = 0;
  int deepest_ = 0;
};

}  // namespace

int SortRecords(int keycol, int keylen, uint8_t* buffer, int swap, int base, int reclen,
                int count, uint16_t* stack) {
  // Record numbers and the stack are 16-bit: count + 1 must fit.
  if (count < 2 || count > 0xFFFE) return 0;
  uint8_t* table = buffer + base;
  uint8_t* swap_area = buffer + swap;
  auto rec = [&](int i) { return table + static_cast<size_t>(i - 1) * reclen; };
  auto key = [&](int i) { return rec(i) + (keycol - 1); };
  auto cmp = [&](int a, const uint8_t* k) { return std::memcmp(key(a), k, keylen); };
  auto exchange = [&](int a, int b) {
    if (a == b) return;
    std::memcpy(swap_area, rec(a), reclen);
    std::memcpy(rec(a), rec(b), reclen);
    std::memcpy(rec(b), swap_area, reclen);
  };

  BoundaryStack s(stack ? reinterpret_cast<uint8_t*>(stack) : swap_area + reclen);
  s.Push(count + 1);
  int lo = 1;
  while (!s.Empty()) {
    const int hi = s.Top();
    if (hi - lo >= 3) {
      const int mid = (lo - 1 + hi) / 2;
      // The pivot record never moves during the scans (they step over keys
      // equal to it), so its key can be compared in place.
      const uint8_t* pivot = key(mid);
      // Records hi and lo - 1 are pivots already in their places, and the
      // part between them holds no key above record hi's nor below record
      // lo - 1's. A pivot equal to one of these bounds gives a scan whose
      // end is known: up to hi (nothing is above the pivot), or, from the
      // right, down to where the left scan stopped (nothing is below it).
      // Taking those ends without the scans keeps the order every record
      // reaches and makes long runs of equal keys cost a step each rather
      // than a pass over the run.
      const bool none_above = hi <= count && cmp(hi, pivot) == 0;
      const bool none_below = !none_above && lo > 1 && cmp(lo - 1, pivot) == 0;
      int i = none_above ? hi : lo - 1;
      int j = hi;
      while (!none_above) {
        bool met = false;
        for (;;) {
          ++i;
          if (i == j) { met = true; break; }
          if (cmp(i, pivot) > 0) break;
        }
        if (met || none_below) break;
        for (;;) {
          --j;
          if (j == i) { met = true; break; }
          if (cmp(j, pivot) < 0) break;
        }
        if (met) break;
        exchange(i, j);
      }
      int m = i;
      if (m > mid) --m;
      exchange(mid, m);
      s.Push(m);
      continue;
    }
    if (hi - lo == 2 && std::memcmp(key(lo), key(lo + 1), keylen) >= 0) exchange(lo, lo + 1);
    lo = s.Top() + 1;
    s.Pop();
  }
  return s.deepest();
}

int RemoveSortedRecord(std::string_view key, uint8_t* buffer, int base, int count,
                       int reclen) {
  const int k = static_cast<int>(key.size());
  if (count <= 0 || k > reclen) return kStatusNotFound;
  uint8_t* table = buffer + base;
  auto rec = [&](int i) { return table + static_cast<size_t>(i - 1) * reclen; };
  auto cmp = [&](int i) { return std::memcmp(key.data(), rec(i), k); };

  int found = 0;
  int c = cmp(1);
  if (c == 0) {
    found = 1;
  } else if (c < 0 || count == 1) {
    return kStatusNotFound;
  } else {
    c = cmp(count);
    if (c == 0) {
      found = count;
    } else if (c > 0) {
      return kStatusNotFound;
    } else {
      int lo = 2, hi = count, previous = 0;
      while (found == 0) {
        // An ordered table keeps lo <= hi and mid +- 1 inside the table.
        if (lo > hi) return kStatusOutOfOrder;
        const int mid = (lo + hi) / 2;
        if (mid == previous) return kStatusOutOfOrder;
        previous = mid;
        c = cmp(mid);
        if (c == 0) {
          found = mid;
        } else if (c < 0) {
          const int d = cmp(mid - 1);
          if (d == 0) found = mid - 1;
          else if (d > 0) return kStatusNotFound;
          else hi = mid - 1;
        } else {
          if (mid + 1 > count) return kStatusOutOfOrder;
          const int d = cmp(mid + 1);
          if (d == 0) found = mid + 1;
          else if (d < 0) return kStatusNotFound;
          else lo = mid + 1;
        }
      }
    }
  }
  std::memmove(rec(found), rec(found) + reclen, static_cast<size_t>(count - found) * reclen);
  return kStatusOk;
}

int CopyStringToBuffer(std::string_view s, uint8_t* buffer, int offset) {
  if (s.empty()) return kStatusEmpty;
  std::memcpy(buffer + offset, s.data(), s.size());
  return kStatusOk;
}

void MoveBytes(const uint8_t* source, int source_offset, int length, uint8_t* target,
               int target_offset) {
  if (length <= 0) return;
  std::memmove(target + target_offset, source + source_offset, static_cast<size_t>(length));
}

}  // namespace qs
