// Printer text is padded with spaces to the width of its form and between
// the labels across, so the ends of runs of spaces are looked for often:
// eight bytes at a time.
#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>

namespace qs {

constexpr uint64_t kEightSpaces = 0x2020202020202020ull;

// The length of `s` without the spaces at its end (0 for all spaces).
inline size_t WithoutTrailingSpaces(std::string_view s) {
  size_t n = s.size();
  for (uint64_t word; n >= 8; n -= 8) {
    std::memcpy(&word, s.data() + n - 8, sizeof word);
    if (word != kEightSpaces) break;
  }
  while (n > 0 && s[n - 1] == ' ') --n;
  return n;
}

// How many spaces `s` starts with.
inline size_t LeadingSpaces(std::string_view s) {
  size_t n = 0;
  for (uint64_t word; n + 8 <= s.size(); n += 8) {
    std::memcpy(&word, s.data() + n, sizeof word);
    if (word != kEightSpaces) break;
  }
  while (n < s.size() && s[n] == ' ') ++n;
  return n;
}

}  // namespace qs
