#include "platform/handed_file.h"

#include <fcntl.h>

#include <cstdlib>
#include <string>

namespace qs {

void NameHandedFile(int handle) {
  if (handle < 0) {
    ::unsetenv(kHandedFileVariable);
    return;
  }
  ::setenv(kHandedFileVariable, std::to_string(handle).c_str(), 1);
}

int TakeHandedFile() {
  const char* text = ::getenv(kHandedFileVariable);
  if (text == nullptr) return -1;
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  const bool number = end != text && *end == '\0';
  ::unsetenv(kHandedFileVariable);
  // 0-2 are the terminal's; a closed number is left alone.
  if (!number || n < 3 || n > 65535 || ::fcntl(static_cast<int>(n), F_GETFD) < 0) return -1;
  return static_cast<int>(n);
}

}  // namespace qs
