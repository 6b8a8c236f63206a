// Names compared as users type them: ASCII letters in either case alike
// (drive letters, label stock names, file name endings).
#pragma once
#include <cctype>
#include <string_view>

namespace qs {

inline bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace qs
