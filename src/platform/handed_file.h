// The label file's open handle, passed from one program to the partner
// started in its place. The handle holds the file's one-program lock, so
// keeping it open across the start leaves no moment in which a third
// program could take the file. Its number travels in the environment
// variable below; the receiver checks the handle before using it.
#pragma once
#include <optional>

namespace qs {

// A descriptor number handed to this process in environment variable
// `var` (the label file's handle, the hand-over state): the variable is
// removed at once, so no program started from here sees a stale number.
// None when it is not set; -1 when it holds no decimal number of 3 or more
// (0-2 are the terminal's).
std::optional<int> TakeDescriptorVariable(const char* var);

inline constexpr const char* kHandedFileVariable = "QUILLSTONE_LABEL_FD";

// Names `handle` (or, with -1, nothing) as the one to hand on at the next
// program start.
void NameHandedFile(int handle);
// The handle this process was given (the variable is removed), or -1.
// Only a number naming an open descriptor above 2 is taken.
int TakeHandedFile();

}  // namespace qs
