// Whether the standard streams are terminals (the command-line import
// shows its progress bar only on one).
#pragma once

namespace qs {

bool StandardErrorIsTerminal();

}  // namespace qs
