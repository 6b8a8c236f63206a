// Exit signals only leave a note here; the terminal backend turns the note
// into ProgramEnd at its next key wait, so the program ends by its normal way
// out (files closed, terminal restored) and never inside a record write.
#include <pthread.h>
#include <signal.h>

#include <initializer_list>

#include "platform/exit_signals.h"

namespace qs {
namespace {

volatile sig_atomic_t g_exit_signal = 0;

extern "C" void NoteExitSignal(int signo) { g_exit_signal = signo; }

}  // namespace

void InstallExitSignalHandlers() {
  struct sigaction sa {};
  sa.sa_handler = NoteExitSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a blocked read returns and sees the note
  sigset_t set;
  sigemptyset(&set);
  for (int s : {SIGINT, SIGTERM, SIGHUP}) {
    sigaction(s, &sa, nullptr);
    sigaddset(&set, s);
  }
  // A partner program holds these back across the switch to this program;
  // one that arrived meanwhile is noted now.
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

bool ExitSignalPending() { return g_exit_signal != 0; }

int PendingExitSignal() { return g_exit_signal; }

ExitSignalsHeldBack::ExitSignalsHeldBack() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&set, s);
  pthread_sigmask(SIG_BLOCK, &set, &before_);
}

ExitSignalsHeldBack::~ExitSignalsHeldBack() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

}  // namespace qs
