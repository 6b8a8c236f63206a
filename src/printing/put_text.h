// Printed text written straight into room made for it beforehand, for the
// lines and rows composed for every label of a run.
#pragma once
#include <cstring>
#include <string_view>

namespace qs {

// Copies `text` to `out`; the end of what was written. An empty view may
// hold no pointer, which memcpy must never be given.
inline char* PutText(char* out, std::string_view text) {
  if (!text.empty()) std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

}  // namespace qs
