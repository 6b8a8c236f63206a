// The processors this process may run on: those of its affinity mask (a
// container or `taskset` may give it fewer than the machine has), at
// least one.
#pragma once
#include <sched.h>

#include <thread>

namespace qs {

inline unsigned UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0) return static_cast<unsigned>(n);
  }
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? n : 1;
}

}  // namespace qs
