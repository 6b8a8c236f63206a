// The real terminal, through ncursesw. The only part of the system that
// knows ncurses: it renders the Screen's cells through the code page 437
// glyph table, maps attributes to colour pairs, shapes the cursor, decodes
// keys into the system's keys, and waits out a terminal smaller than 80 x 25.
#pragma once
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/terminal.h"

namespace qs {

class CursesTerminal : public Terminal {
 public:
  // Takes over the terminal on `in`/`out` (stdin/stdout by default). Signal
  // handlers for SIGINT, SIGTERM and SIGHUP must be installed before this
  // (InstallExitSignalHandlers) so ncurses does not install its own.
  // `term_type` names the terminal type (TERM when null).
  CursesTerminal(FILE* out = stdout, FILE* in = stdin,
                 const char* term_type = nullptr);
  ~CursesTerminal() override;  // restores the terminal
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void Present(const Screen& screen) override;
  std::optional<std::string> PollKey() override;
  std::string WaitKey(const Screen& screen) override;
  void Beep() override;

  // Puts the terminal back to normal (idempotent); the destructor calls it.
  void Restore();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Exit signals (SIGINT, SIGTERM, SIGHUP) only set a flag; the terminal
// backend checks it between keys and throws ProgramEnd, so files are closed
// and the terminal restored by the normal way out, never in the middle of a
// record write.
void InstallExitSignalHandlers();
bool ExitSignalPending();
// The exit signal that arrived (0 when none).
int PendingExitSignal();

}  // namespace qs
