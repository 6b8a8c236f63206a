// What both programs do first, before the terminal is set up: answer
// --help and --version, and take the state the other program handed over.
#pragma once
#include <optional>
#include <string>

#include "console/handover_state.h"

namespace qs {

// --help (writes `help` to standard output) and --version (writes
// "<program> (Quillstone) <version>") end the program with status 0; any
// other argument writes `usage` to standard error and ends it with 2.
// Nothing, when there are no arguments.
std::optional<int> AnswerProgramArguments(int argc, char** argv, const char* program,
                                          const std::string& help, const char* version,
                                          const char* usage);

// The state the other program handed over, checked; none when nothing was
// handed over. A state that is refused gives the terminal back as the
// other program left it, says why on standard error after "<program>: "
// and sets `refused` (the program then ends with status 2).
std::optional<HandOverState> ReceiveHandOver(const char* program, bool* refused);

}  // namespace qs
