// The steady clock read at the resolution of the system's tick (a few
// milliseconds), for loops that look at the time after every small piece of
// work: it costs a fraction of a full reading. Its readings are on the
// steady clock's own scale, so they compare with steady_clock::now().
#pragma once
#include <time.h>

#include <chrono>

namespace qs {

inline std::chrono::steady_clock::time_point CoarseNow() {
  timespec ts{};
  if (::clock_gettime(CLOCK_MONOTONIC_COARSE, &ts) != 0) return std::chrono::steady_clock::now();
  return std::chrono::steady_clock::time_point(
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec)));
}

}  // namespace qs
