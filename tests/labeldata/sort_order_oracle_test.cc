// SortRecords is not stable, and the order it leaves records of equal keys
// in is part of the files: the index files and the bulk-sort file hold
// equal keys in that order. These cases compare it, byte for byte and in
// its stack depth, with the plain form of the same quicksort, which scans
// every part in full.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "labeldata/sort_toolkit.h"

namespace qs {
namespace {

// The quicksort in its plain form: middle pivot, a scan from each side
// that steps over keys equal to it, the pivot put between the parts, and a
// stack of part ends. Returns the deepest stack depth.
int PlainQuicksort(int keylen, uint8_t* table, int reclen, int count) {
  if (count < 2 || count > 0xFFFE) return 0;
  std::vector<uint8_t> swap(static_cast<size_t>(reclen));
  auto rec = [&](int i) { return table + static_cast<size_t>(i - 1) * reclen; };
  auto exchange = [&](int a, int b) {
    if (a == b) return;
    std::memcpy(swap.data(), rec(a), reclen);
    std::memcpy(rec(a), rec(b), reclen);
    std::memcpy(rec(b), swap.data(), reclen);
  };
  std::vector<int> s{count + 1};
  int deepest = 1;
  int lo = 1;
  while (!s.empty()) {
    const int hi = s.back();
    if (hi - lo >= 3) {
      const int mid = (lo - 1 + hi) / 2;
      const uint8_t* pivot = rec(mid);
      int i = lo - 1, j = hi;
      for (;;) {
        bool met = false;
        for (;;) {
          ++i;
          if (i == j) { met = true; break; }
          if (std::memcmp(rec(i), pivot, keylen) > 0) break;
        }
        if (met) break;
        for (;;) {
          --j;
          if (j == i) { met = true; break; }
          if (std::memcmp(rec(j), pivot, keylen) < 0) break;
        }
        if (met) break;
        exchange(i, j);
      }
      int m = i;
      if (m > mid) --m;
      exchange(mid, m);
      s.push_back(m);
      deepest = std::max(deepest, static_cast<int>(s.size()));
      continue;
    }
    if (hi - lo == 2 && std::memcmp(rec(lo), rec(lo + 1), keylen) >= 0) exchange(lo, lo + 1);
    lo = s.back() + 1;
    s.pop_back();
  }
  return deepest;
}

// Records of a 3-byte key from `key_of(i)` and the record's position as a
// 4-byte tail, so every record is told apart.
template <typename KeyOf>
std::vector<uint8_t> Table(int n, KeyOf key_of) {
  std::vector<uint8_t> t(static_cast<size_t>(n) * 7);
  for (int i = 0; i < n; ++i) {
    const std::string k = key_of(i);
    std::memcpy(&t[static_cast<size_t>(i) * 7], k.data(), 3);
    std::memcpy(&t[static_cast<size_t>(i) * 7 + 3], &i, 4);
  }
  return t;
}

std::string Key3(int v) {
  return {static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

TEST(SortOrder, EqualKeysEndWhereThePlainQuicksortLeavesThem) {
  std::mt19937 rng(21);
  struct Case {
    const char* name;
    int n;
    std::vector<uint8_t> table;
  };
  std::vector<Case> cases;
  for (int n : {3, 4, 5, 8, 33, 600, 3001}) {
    cases.push_back({"all equal", n, Table(n, [](int) { return Key3(7); })});
    cases.push_back({"two keys", n, Table(n, [&](int) { return Key3(rng() % 2); })});
    cases.push_back({"three keys", n, Table(n, [&](int) { return Key3(rng() % 3); })});
    cases.push_back({"few keys", n, Table(n, [&](int) { return Key3(rng() % 17); })});
    cases.push_back({"distinct", n, Table(n, [&](int) { return Key3(rng() % 1000000); })});
    cases.push_back({"one key in most", n, Table(n, [&](int) {
                       return Key3(rng() % 4 == 0 ? static_cast<int>(rng() % 1000) : 500);
                     })});
    cases.push_back({"runs, ascending", n, Table(n, [](int i) { return Key3(i / 50); })});
    cases.push_back({"runs, descending", n, Table(n, [&](int i) { return Key3((n - i) / 50); })});
    cases.push_back({"organ pipe", n, Table(n, [&](int i) { return Key3(std::min(i, n - i)); })});
    cases.push_back({"equal then smaller", n,
                     Table(n, [&](int i) { return Key3(i < n / 2 ? 9 : static_cast<int>(rng() % 9)); })});
  }
  for (Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(c.n));
    std::vector<uint8_t> want = c.table;
    const int want_depth = PlainQuicksort(3, want.data(), 7, c.n);
    // The table behind a gap, with the swap area behind it, as the merge
    // lays out its buffer.
    const int base = 40;
    std::vector<uint8_t> buf(base + c.table.size() + 7 + 2 * (c.n + 2), 0xEE);
    std::memcpy(buf.data() + base, c.table.data(), c.table.size());
    const int depth = SortRecords(1, 3, buf.data(), base + static_cast<int>(c.table.size()), base, 7, c.n);
    EXPECT_EQ(depth, want_depth);
    EXPECT_TRUE(std::equal(want.begin(), want.end(), buf.begin() + base));
  }
}

}  // namespace
}  // namespace qs
