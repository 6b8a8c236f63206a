/*
 * Asks the system for the executable's directory and the working directory, turning a failed call
 * into an empty string.
 */
#include "platform/program_location.h"

#include <limits.h>
#include <unistd.h>

#include <vector>

namespace qs {

std::string ProgramDirectory() {
  std::vector<char> buf(PATH_MAX);
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) return "";
    // readlink cuts silently, so a result that fills the buffer counts as incomplete and is read
    // again at double the size.
    if (static_cast<size_t>(n) < buf.size()) {
      const std::string exe(buf.data(), static_cast<size_t>(n));
      const size_t slash = exe.rfind('/');
      if (slash == std::string::npos) return "";
      return slash == 0 ? "/" : exe.substr(0, slash);
    }
    buf.resize(buf.size() * 2);  // the link may have been cut short
  }
}

std::string CurrentDirectory() {
  std::vector<char> buf(PATH_MAX);
  if (::getcwd(buf.data(), buf.size()) == nullptr) return "";
  return buf.data();
}

}  // namespace qs
