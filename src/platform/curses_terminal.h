// The real terminal, through ncursesw. The only part of the system that
// knows ncurses: it renders the Screen's cells through the code page 437
// glyph table, maps attributes to colour pairs, shapes the cursor, decodes
// keys into the system's keys, and waits out a terminal smaller than 80 x 25.
#pragma once
#include "platform/exit_signals.h"
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/program_switch.h"
#include "platform/terminal.h"

namespace qs {

class CursesTerminal : public Terminal {
 public:
  // Takes over the terminal on `in`/`out` (stdin/stdout by default). Signal
  // handlers for SIGINT, SIGTERM and SIGHUP must be installed before this
  // (InstallExitSignalHandlers) so ncurses does not install its own.
  // `term_type` names the terminal type (TERM when null). `handed_mode`,
  // when given, is the terminal mode a partner program handed over: the
  // terminal is then already in program mode on the partner's screen, and
  // it is this mode, not the one found now, that Restore gives back.
  CursesTerminal(FILE* out = stdout, FILE* in = stdin,
                 const char* term_type = nullptr,
                 const TerminalMode* handed_mode = nullptr);
  ~CursesTerminal() override;  // restores the terminal
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void Present(const Screen& screen) override;
  std::optional<std::string> PollKey() override;
  std::string WaitKey(const Screen& screen) override;
  void Beep() override;

  // Puts the terminal back to normal (idempotent); the destructor calls it.
  void Restore();

  // The user's terminal mode from before the first program took the
  // terminal over, to hand on with the state. A switch to the partner
  // program leaves the terminal as it is (program mode, on the program's
  // own screen, no echo), so nothing flashes and no typed key is echoed;
  // the partner draws over it.
  TerminalMode OutsideMode() const;

  // For a program that refuses the state it was handed and so has no
  // terminal mode to give back: leaves the program's screen and turns
  // echo and line editing back on, so the message that follows can be read
  // and the shell is usable. Harmless on a terminal already normal.
  static void GiveBackHandedOverTerminal(FILE* out = stdout, FILE* in = stdin);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qs
