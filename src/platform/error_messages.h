// The message of each error code the traps recover from, and which codes
// are faults of a file's name. The error box shows these messages and the
// screenless commands print them, so both read them here.
#pragma once

namespace qs {

// The message for an error code, "Error trapping unable to recover" for
// codes outside the table.
const char* ErrorMessage(int code);
bool IsRecoverable(int code);
bool IsFilenameError(int code);

}  // namespace qs
