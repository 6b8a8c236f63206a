// Printer text is padded with spaces to the width of its form, so the end
// of what is printed on a line is looked for often: eight bytes at a time.
#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>

namespace qs {

// The length of `s` without the spaces at its end (0 for all spaces).
inline size_t WithoutTrailingSpaces(std::string_view s) {
  constexpr uint64_t kEightSpaces = 0x2020202020202020ull;
  size_t n = s.size();
  for (uint64_t word; n >= 8; n -= 8) {
    std::memcpy(&word, s.data() + n - 8, sizeof word);
    if (word != kEightSpaces) break;
  }
  while (n > 0 && s[n - 1] == ' ') --n;
  return n;
}

}  // namespace qs
