/*
 * Carries out the program's file operations with POSIX calls on plain integer descriptors, turning
 * the failures it reports into IoError codes made from errno. Opens of named files go through one
 * helper that accepts regular files alone, and the descriptor it returns is then passed to the
 * positional reads and writes, locking, flushing and closing. The positional calls take an
 * explicit offset, so no file position is shared between them. For a replacement file, the order
 * is temporary file, write, sync, close, rename, then directory sync.
 */
#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>

#include "platform/io_error.h"
#include "platform/write_all.h"

namespace qs {

namespace {

// Opens `host_path` with `flags` and refuses anything but a regular file.
// O_NONBLOCK in `flags` keeps the open of a fifo without a partner from
// hanging (it is refused just below); on the regular file it is cleared.
int OpenRegular(const std::string& host_path, int flags) {
  // The mode 0644, less the umask, matters only when O_CREAT makes the file. O_CLOEXEC keeps the
  // descriptor out of a program started by exec until KeepAcrossStart clears that flag.
  const int fd = ::open(host_path.c_str(), flags | O_CLOEXEC, 0644);
  if (fd < 0)
    throw IoError(ErrorCodeFromErrno(errno), "open " + host_path + ": " + std::strerror(errno));
  // The check uses the open descriptor rather than the path, so it describes the very file that
  // was opened even if the name is changed meanwhile.
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    // errno is saved first because close may overwrite it.
    const int e = errno;
    ::close(fd);
    throw IoError(ErrorCodeFromErrno(e), "stat " + host_path);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    throw IoError(err::kBadFileName, "not a regular file: " + host_path);
  }
  if ((flags & O_NONBLOCK) != 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

int PosixFileSystem::Open(const std::string& host_path, bool create) {
  return OpenRegular(host_path, O_RDWR | (create ? O_CREAT : 0));
}

void PosixFileSystem::Close(int handle) { ::close(handle); }

// flock locks belong to the open file (not to the process, as fcntl record
// locks do): two opens in one process exclude each other like two
// programs, and a handle inherited across exec keeps its lock.
bool PosixFileSystem::Lock(int handle) {
  // Never waits for the lock: false means another open holds it. An interrupted call is repeated,
  // and a file system that offers no flock counts as locked, so files there stay usable.
  for (;;) {
    if (::flock(handle, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return false;
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL) return true;
    throw IoError(ErrorCodeFromErrno(errno), "lock");
  }
}

// Changes just the close-on-exec bit and keeps the other descriptor flags. With keep true, the
// handle and its flock lock survive an exec.
void PosixFileSystem::KeepAcrossStart(int handle, bool keep) {
  const int flags = ::fcntl(handle, F_GETFD);
  if (flags < 0) throw IoError(ErrorCodeFromErrno(errno), "fcntl");
  const int wanted = keep ? (flags & ~FD_CLOEXEC) : (flags | FD_CLOEXEC);
  if (::fcntl(handle, F_SETFD, wanted) != 0) throw IoError(ErrorCodeFromErrno(errno), "fcntl");
}

FileInfo PosixFileSystem::HandleInfo(int handle) {
  FileInfo info;
  struct stat st;
  // A negative or closed handle yields the FileInfo as constructed instead of an exception.
  if (handle < 0 || ::fstat(handle, &st) != 0) return info;
  info.exists = true;
  info.regular = S_ISREG(st.st_mode);
  info.directory = S_ISDIR(st.st_mode);
  info.size = st.st_size;
  info.device = st.st_dev;
  info.inode = st.st_ino;
  const int fl = ::fcntl(handle, F_GETFL);
  // Writable reflects how the handle was opened, not the file's permissions: both O_WRONLY and
  // O_RDWR count.
  info.writable = fl >= 0 && (fl & O_ACCMODE) != O_RDONLY;
  return info;
}

void PosixFileSystem::Sync(int handle) {
  while (::fdatasync(handle) != 0) {
    if (errno == EINTR) continue;
    if (errno == EINVAL || errno == EROFS) return;  // nothing that can be flushed
    throw IoError(ErrorCodeFromErrno(errno), "sync");
  }
}

// Repeats pread until count bytes have arrived or the file ends, since one call may deliver fewer.
// Asking for 128 bytes at position 100 of a 150-byte file returns 50; a position at or past the
// end returns 0. Callers must compare the result with count.
int64_t PosixFileSystem::ReadAt(int handle, int64_t pos, uint8_t* buf, int64_t count) {
  int64_t done = 0;
  while (done < count) {
    const ssize_t n = ::pread(handle, buf + done, count - done, pos + done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw IoError(ErrorCodeFromErrno(errno), std::string("read: ") + std::strerror(errno));
    }
    if (n == 0) break;
    done += n;
  }
  return done;
}

void PosixFileSystem::WriteAt(int handle, int64_t pos, const uint8_t* buf, int64_t count) {
  struct stat before;
  // The old size must be taken before writing, as a failed write may have grown the file. With 100
  // bytes before and 15 of 20 bytes written at position 90, the end reaches 105 and is cut back to
  // 100. Bytes 90 to 99 keep their new contents: the old length is restored, not the old data.
  const bool known = ::fstat(handle, &before) == 0;
  size_t done = 0;
  const int e = WriteAll(handle, buf, static_cast<size_t>(count), pos, &done);
  if (e == 0) return;
  // What part of the write got behind the old end is cut off again.
  if (known && pos + static_cast<int64_t>(done) > before.st_size)
    (void)::ftruncate(handle, before.st_size);
  throw IoError(ErrorCodeFromErrno(e), std::string("write: ") + std::strerror(e));
}

int64_t PosixFileSystem::Length(int handle) {
  struct stat st;
  if (::fstat(handle, &st) != 0) throw IoError(ErrorCodeFromErrno(errno), "stat");
  return st.st_size;
}

void PosixFileSystem::Truncate(int handle, int64_t length) {
  if (::ftruncate(handle, length) != 0) throw IoError(ErrorCodeFromErrno(errno), "truncate");
}

void PosixFileSystem::Delete(const std::string& host_path) {
  if (::unlink(host_path.c_str()) != 0)
    throw IoError(ErrorCodeFromErrno(errno), "delete " + host_path);
}

// Examines the name itself first, so a link is recognised even when its target is gone. For a
// working link the remaining fields describe the target, which lets a link to a directory serve as
// a drive, while regular stays false for every link. A failed lstat gives the FileInfo as
// constructed.
FileInfo PosixFileSystem::Info(const std::string& host_path) {
  FileInfo info;
  struct stat st;
  if (::lstat(host_path.c_str(), &st) != 0) return info;
  info.exists = true;
  info.link = S_ISLNK(st.st_mode);
  struct stat target;
  if (info.link && ::stat(host_path.c_str(), &target) == 0) st = target;
  info.regular = !info.link && S_ISREG(st.st_mode);
  info.directory = S_ISDIR(st.st_mode);
  info.size = st.st_size;
  info.device = st.st_dev;
  info.inode = st.st_ino;
  return info;
}

// Names come in the directory's own order and include subdirectories and links; ListDrive does its
// own filtering and sorting.
std::vector<std::string> PosixFileSystem::List(const std::string& dir) {
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) throw IoError(ErrorCodeFromErrno(errno), "list " + dir);
  std::vector<std::string> names;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(std::move(n));
  }
  ::closedir(d);
  return names;
}

std::string PosixFileSystem::Today() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // Month counts from 0 and year from 1900, so tm_mon 0, tm_mday 5 and tm_year 126 give
  // "01-05-2026". Three ints of at most 11 characters, two dashes and the terminator need 36
  // bytes, so the text always fits.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", tm.tm_mon + 1, tm.tm_mday,
                tm.tm_year + 1900);
  return buf;
}

// Exchange files: a fifo given for one never blocks the open.
int PosixFileSystem::OpenForReading(const std::string& host_path) {
  return OpenRegular(host_path, O_RDONLY | O_NONBLOCK);
}

int PosixFileSystem::CreateForWriting(const std::string& host_path) {
  // O_TRUNC discards the contents of an existing file at the open, before anything is written.
  return OpenRegular(host_path, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK);
}

int PosixFileSystem::CreateTemporaryBeside(const std::string& host_path,
                                           std::string* temp_path) {
  static std::mt19937_64 random{std::random_device{}()};
  const std::string prefix = TemporaryPrefix(host_path);
  constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  // Only a name already taken leads to another attempt; other errors end the search at once.
  // temp_path is set on success alone, and the caller then owns both the descriptor and the file.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = prefix;
    uint64_t r = random();
    // Takes base-36 digits from the lowest up: r = 37 gives "11000000".
    for (int i = 0; i < 8; ++i, r /= 36) name += kDigits[r % 36];
    // O_EXCL: a name of its own; the mode is 0644 less the umask.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      *temp_path = name;
      return fd;
    }
    if (errno != EEXIST)
      throw IoError(ErrorCodeFromErrno(errno),
                    "cannot create a file beside " + host_path + ": " + std::strerror(errno));
  }
  throw IoError(err::kDeviceIo, "cannot find a free temporary name beside " + host_path);
}

// Returns false only when replace is false and the target name exists; other failures throw. With
// replace true, rename swaps the target in one step, so the name never goes missing.
bool PosixFileSystem::Rename(const std::string& from, const std::string& to, bool replace) {
  auto failed = [&](int e) {
    return IoError(ErrorCodeFromErrno(e), "cannot name " + to + ": " + std::strerror(e));
  };
  if (replace) {
    if (::rename(from.c_str(), to.c_str()) != 0) throw failed(errno);
    return true;
  }
  // A hard link refuses an existing name; the temporary name then goes.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  const int e = errno;
  if (e == EEXIST) return false;
  // File systems without hard links may still rename without replacing.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno == EEXIST) return false;
  // EINVAL or ENOSYS says that renameat2 cannot do this here, so the earlier link error is the
  // more useful one to report. Any other error is renameat2's own.
  throw failed(errno == EINVAL || errno == ENOSYS ? e : errno);
}

// Flushing a file does not by itself make its directory entry durable; this flushes the directory
// after a name was created or changed. An empty dir means the current directory, and file systems
// that cannot sync a directory are accepted silently.
void PosixFileSystem::SyncDirectory(const std::string& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw IoError(ErrorCodeFromErrno(errno), "open " + dir + ": " + std::strerror(errno));
  int e = 0;
  while (::fsync(fd) != 0) {
    if (errno == EINTR) continue;
    if (errno != EINVAL && errno != EROFS) e = errno;
    break;
  }
  ::close(fd);
  if (e != 0) throw IoError(ErrorCodeFromErrno(e), "sync " + dir + ": " + std::strerror(e));
}

FileSystem& RealFileSystem() {
  // Built on the first call and shared by all callers, including those that rely on the default
  // argument in drives.h.
  static PosixFileSystem fs;
  return fs;
}

}  // namespace qs
