// Exit signals (SIGINT, SIGTERM, SIGHUP) only set a flag; the terminal
// backend checks it between keys and throws ProgramEnd, and the screenless
// commands check it between labels, so files are closed and the terminal
// restored by the normal way out, never in the middle of a record write.
#pragma once
#include <signal.h>

namespace qs {

void InstallExitSignalHandlers();
bool ExitSignalPending();
// The exit signal that arrived (0 when none).
int PendingExitSignal();

// Holds the exit signals back in the calling thread while it lives, so a
// thread started meanwhile (which takes its starter's mask) never takes
// them: they go to the program's own thread, whose key wait they end.
class ExitSignalsHeldBack {
 public:
  ExitSignalsHeldBack();
  ~ExitSignalsHeldBack();
  ExitSignalsHeldBack(const ExitSignalsHeldBack&) = delete;
  ExitSignalsHeldBack& operator=(const ExitSignalsHeldBack&) = delete;

 private:
  sigset_t before_;
};

}  // namespace qs
