/*
 * Passes a descriptor number through the environment: NameHandedFile sets or clears the variable,
 * and TakeHandedFile takes it out again and asks the kernel whether the number is open.
 */
#include "platform/handed_file.h"

#include <fcntl.h>

#include <cerrno>
#include <climits>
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

std::optional<int> TakeDescriptorVariable(const char* var) {
  const char* text = ::getenv(var);
  if (text == nullptr) return std::nullopt;
  // Copied before unsetenv, which may invalidate the string getenv returned.
  const std::string value = text;
  ::unsetenv(var);
  char* end = nullptr;
  errno = 0;
  const long n = std::strtol(value.c_str(), &end, 10);
  // strtol stops at the first character it cannot use, so "7x" leaves `end` on the x and gives -1.
  if (value.empty() || *end != '\0' || errno != 0 || n < 3 || n > INT_MAX) return -1;
  return static_cast<int>(n);
}

int TakeHandedFile() {
  const int n = TakeDescriptorVariable(kHandedFileVariable).value_or(-1);
  // A closed number is left alone.
  if (n < 0 || n > 65535 || ::fcntl(n, F_GETFD) < 0) return -1;
  return n;
}

}  // namespace qs
