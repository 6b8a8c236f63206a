// Small pieces of the hand-over between a caller and a thread of its own.
#pragma once
#include <chrono>
#include <exception>
#include <functional>
#include <thread>

namespace qs {

// Yields the processor until `done()` or until a while has passed: for a
// wait whose end is usually a few microseconds away (work handed over a
// few tens of microseconds apart), where sleeping and being woken would
// cost both sides about that much.
template <typename Done>
void LookOut(Done done) {
  constexpr std::chrono::microseconds kWhile{200};
  const auto until = std::chrono::steady_clock::now() + kWhile;
  while (!done() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
}

// Runs `job`, giving back what it threw (none: nullptr) for the thread
// that waits for it.
inline std::exception_ptr RunKeepingFailure(const std::function<void()>& job) {
  try {
    job();
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

}  // namespace qs
