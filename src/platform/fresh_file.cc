/*
 * Writes to a temporary file through one descriptor, then names it by hard link, or by a
 * non-replacing rename where links fail. The methods that write or publish call Reserve first, so
 * the caller needs no opening step. Append writes at the offset in written_ and moves it only when
 * all its bytes are out. Publish flushes, then tries the series names in turn, and Discard puts
 * the object back in its starting state.
 */
#include "platform/fresh_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/io_error.h"

namespace qs {
namespace {

constexpr int kMostInSeries = 100000;

[[noreturn]] void Failed(int errnum, const std::string& what) {
  throw IoError(PrinterErrorCodeFromErrno(errnum), "printer: " + what);
}

// Links `from` to `to` unless `to` exists: 0, or the errno.
int LinkNoReplace(const std::string& from, const std::string& to) {
  if (::link(from.c_str(), to.c_str()) == 0) return 0;
  const int e = errno;
  if (e == EEXIST) return e;
  // Filesystems without hard links may still rename without replacing.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    return 0;
  // EINVAL and ENOSYS mean this kind of rename is not supported here, so the link's own error is
  // the one to report. Another errno is the rename's; EEXIST sends Publish on to the next name.
  return errno == EINVAL || errno == ENOSYS ? e : errno;
}

}  // namespace

std::string SeriesName(const std::string& path, int n) {
  if (n <= 1) return path;
  const size_t slash = path.rfind('/');
  const size_t base = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = path.rfind('.');
  // A dot in a directory name, or one that starts the base name, begins no extension. The number
  // then goes at the end: "out.d/label" gives "out.d/label-2" and ".profile" gives ".profile-2".
  if (dot == std::string::npos || dot <= base) dot = path.size();
  return path.substr(0, dot) + "-" + std::to_string(n) + path.substr(dot);
}

void FreshFile::Reserve() {
  if (fd_ >= 0) return;
  const size_t slash = path_.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : path_.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? path_ : path_.substr(slash + 1);
  // mkostemp puts the suffix it chose over the six X's, so afterwards `name` is the real name to
  // keep in temp_.
  std::string name = dir + "." + base + ".partial-XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) Failed(errno, "cannot write in the directory of " + path_);
  // As a file the printer creates: 0644 less the umask.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0644 & ~mask);
  fd_ = fd;
  temp_ = name;
}

std::string FreshFile::Publish(std::string_view bytes) {
  Reserve();
  try {
    // Drops what earlier Append calls wrote, so that `bytes` becomes the whole content.
    if (::ftruncate(fd_, 0) != 0) Failed(errno, "cannot write " + path_);
    written_ = 0;
    Append(bytes);
    return Publish();
  } catch (...) {
    Discard();
    throw;
  }
}

void FreshFile::Append(std::string_view bytes) {
  Reserve();
  // A short write goes on from where it stopped, and one interrupted by a signal is tried again.
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                               written_ + static_cast<off_t>(done));
    if (n < 0 && errno != EINTR) Failed(errno, "cannot write " + path_);
    if (n > 0) done += static_cast<size_t>(n);
  }
  written_ += static_cast<off_t>(bytes.size());
}

std::string FreshFile::Publish() {
  Reserve();
  // On disk before it has a name, so the name never shows an empty file.
  if (::fdatasync(fd_) != 0) Failed(errno, "cannot write " + path_);
  for (int n = 1; n <= kMostInSeries; ++n) {
    const std::string name = SeriesName(path_, n);
    const int e = LinkNoReplace(temp_, name);
    if (e == EEXIST) continue;
    if (e != 0) Failed(e, "cannot name " + name);
    Discard();  // the temporary name only; after a rename it is gone already
    return name;
  }
  throw IoError(err::kDeviceFault, "printer: every name like " + path_ + " is taken");
}

void FreshFile::Discard() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(temp_.c_str());
  // With fd_ at -1 the destructor's call does nothing after a publish, and a later Append starts a
  // new temporary file at offset 0.
  fd_ = -1;
  temp_.clear();
  written_ = 0;
}

}  // namespace qs
