/*
 * Asks about standard error itself, so redirecting standard output changes nothing.
 */
#include "platform/standard_streams.h"

#include <unistd.h>

namespace qs {

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace qs
