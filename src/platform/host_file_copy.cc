#include "platform/host_file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/io_error.h"

namespace qs {
namespace {

IoError Failure(const std::string& what, const std::string& path, int errnum) {
  return IoError(ErrorCodeFromErrno(errnum), what + " " + path + ": " + std::strerror(errnum));
}

// Closes a descriptor and removes the half-made copy on every way out
// unless the copy was put in place.
struct PendingCopy {
  int fd = -1;
  std::string path;
  bool placed = false;
  ~PendingCopy() {
    if (fd >= 0) ::close(fd);
    if (!placed && !path.empty()) ::unlink(path.c_str());
  }
};

struct Source {
  int fd = -1;
  ~Source() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

void CopyHostFile(const std::string& from, const std::string& to) {
  Source src;
  src.fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (src.fd < 0) throw Failure("cannot read", from, errno);

  PendingCopy copy;
  std::string name = to + ".XXXXXX";
  copy.fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (copy.fd < 0) throw Failure("cannot create a file beside", to, errno);
  copy.path = name;
  if (::fchmod(copy.fd, 0644) != 0) throw Failure("cannot set the mode of", name, errno);

  std::vector<char> buf(64 * 1024);
  for (;;) {
    const ssize_t n = ::read(src.fd, buf.data(), buf.size());
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      throw Failure("cannot read", from, errno);
    }
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(copy.fd, buf.data() + done, static_cast<size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        throw Failure("cannot write", name, errno);
      }
      done += w;
    }
  }
  if (::fsync(copy.fd) != 0) throw Failure("cannot write", name, errno);
  const int fd = copy.fd;
  copy.fd = -1;
  if (::close(fd) != 0) throw Failure("cannot write", name, errno);
  if (::rename(name.c_str(), to.c_str()) != 0) throw Failure("cannot replace", to, errno);
  copy.placed = true;
}

bool HostFileExists(const std::string& host_path) {
  struct stat st;
  return ::stat(host_path.c_str(), &st) == 0;
}

}  // namespace qs
