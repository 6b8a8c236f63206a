/*
 * Settles, before a program draws anything, whether it runs on or ends. An empty result is the
 * ordinary path in both functions, but a refused hand-over also comes back empty, so callers must
 * test `refused` as well.
 */
#include "console/program_start.h"

#include <cstdio>
#include <cstring>

#include "platform/curses_terminal.h"
#include "platform/program_switch.h"

namespace qs {

std::optional<int> AnswerProgramArguments(int argc, char** argv, const char* program,
                                          const std::string& help, const char* version,
                                          const char* usage) {
  if (argc <= 1) return std::nullopt;
  // The option has to stand alone: `--help x` gives argc 3 and falls through to the usage text.
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(help.c_str(), stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("%s (Quillstone) %s\n", program, version);
    return 0;
  }
  std::fputs(usage, stderr);
  return 2;
}

std::optional<HandOverState> ReceiveHandOver(const char* program, bool* refused) {
  *refused = false;
  try {
    if (std::optional<std::string> bytes = TakeHandedOverState())
      return DecodeHandOverState(*bytes);
  } catch (const HandOverRefused& e) {
    // Comes before the message, so the text is written to the terminal already given back.
    CursesTerminal::GiveBackHandedOverTerminal();
    std::fprintf(stderr, "%s: %s\n", program, e.what());
    *refused = true;
  }
  return std::nullopt;
}

}  // namespace qs
