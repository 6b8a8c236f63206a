// An error trap for data-layer tests: records every (code, location) it is
// called with and answers from a queue (retry when the queue is empty).
#pragma once
#include <deque>
#include <utility>
#include <vector>

#include "platform/error_trap.h"

namespace qs::testing {

class FakeTrap : public ErrorTrap {
 public:
  TrapAnswer Failed(int code, int location) override {
    calls.emplace_back(code, location);
    if (answers.empty()) return TrapAnswer::kRetry;
    TrapAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  std::vector<std::pair<int, int>> calls;
  std::deque<TrapAnswer> answers;
};

}  // namespace qs::testing
