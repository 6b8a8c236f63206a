// A program switch for scenario tests: records what would be handed over
// and ends the run there, as a real switch ends the process; or fails to
// start the partner with a given error code.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/io_error.h"
#include "platform/program_switch.h"

namespace qs::testing {

// Thrown where the real switch would have replaced the process.
struct Switched {};

class RecordingSwitch : public ProgramSwitch {
 public:
  TerminalMode OutsideTerminalMode() const override { return mode; }
  void StartInPlace(const std::string& p, std::string_view s) override {
    ++starts;
    program = p;
    state.assign(s);
    if (on_start) on_start();
    if (fail_code != 0) throw IoError(fail_code, "cannot start program");
    throw Switched{};
  }

  TerminalMode mode;
  int fail_code = 0;        // not 0: the start fails with this code
  std::function<void()> on_start;  // looks at the program at the moment
  int starts = 0;
  std::string program;
  std::string state;
};

}  // namespace qs::testing
