// Exit signals (SIGINT, SIGTERM, SIGHUP) only set a flag; the terminal
// backend checks it between keys and throws ProgramEnd, and the screenless
// commands check it between labels, so files are closed and the terminal
// restored by the normal way out, never in the middle of a record write.
#pragma once

namespace qs {

void InstallExitSignalHandlers();
bool ExitSignalPending();
// The exit signal that arrived (0 when none).
int PendingExitSignal();

}  // namespace qs
