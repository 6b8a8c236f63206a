/*
 * Loops over short and interrupted writes until the whole buffer is out or a call fails, resuming
 * each time behind the bytes already taken.
 */
#include "platform/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace qs {

int WriteAll(int fd, const void* buf, size_t count, int64_t pos, size_t* done) {
  const char* bytes = static_cast<const char*>(buf);
  size_t sent = 0;
  int result = 0;
  while (sent < count) {
    const ssize_t n = pos >= 0 ? ::pwrite(fd, bytes + sent, count - sent,
                                          static_cast<off_t>(pos + static_cast<int64_t>(sent)))
                               : ::write(fd, bytes + sent, count - sent);
    if (n < 0 && errno == EINTR) continue;
    // A return of 0 sets no errno, so it is reported as EIO; going round again on it could loop
    // for ever.
    if (n <= 0) {
      result = n < 0 ? errno : EIO;
      break;
    }
    sent += static_cast<size_t>(n);
  }
  if (done != nullptr) *done = sent;
  return result;
}

}  // namespace qs
