#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/io_error.h"

namespace qs {
namespace {
FileFaultHook& Hook() {
  static FileFaultHook hook;
  return hook;
}
void CheckFault(const std::string& path, bool is_write) {
  if (Hook()) {
    int code = Hook()(path, is_write);
    if (code != 0) throw IoError(code, "injected fault");
  }
}
}  // namespace

void SetFileFaultHook(FileFaultHook hook) { Hook() = std::move(hook); }

RecordFile::~RecordFile() { Close(); }

RecordFile::RecordFile(RecordFile&& o) noexcept
    : fd_(std::exchange(o.fd_, -1)), reclen_(o.reclen_), path_(std::move(o.path_)) {}

RecordFile& RecordFile::operator=(RecordFile&& o) noexcept {
  if (this != &o) {
    Close();
    fd_ = std::exchange(o.fd_, -1);
    reclen_ = o.reclen_;
    path_ = std::move(o.path_);
  }
  return *this;
}

void RecordFile::Open(const std::string& host_path, int record_length, bool create) {
  Close();
  int flags = O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0);
  int fd = ::open(host_path.c_str(), flags, 0644);
  if (fd < 0) throw IoError(ErrorCodeFromErrno(errno), "open " + host_path);
  struct stat st;
  if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw IoError(err::kBadFileName, "not a regular file: " + host_path);
  }
  fd_ = fd;
  reclen_ = record_length > 0 ? record_length : 1;
  path_ = host_path;
}

void RecordFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

int64_t RecordFile::Length() const {
  if (fd_ < 0) throw IoError(err::kBadFileNumber, "file not open");
  struct stat st;
  if (::fstat(fd_, &st) != 0) throw IoError(ErrorCodeFromErrno(errno), "stat");
  return st.st_size;
}

int64_t RecordFile::ReadAt(int64_t pos, uint8_t* buf, int64_t count) const {
  if (fd_ < 0) throw IoError(err::kBadFileNumber, "file not open");
  CheckFault(path_, false);
  int64_t done = 0;
  while (done < count) {
    ssize_t n = ::pread(fd_, buf + done, count - done, pos + done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw IoError(ErrorCodeFromErrno(errno), "read " + path_);
    }
    if (n == 0) break;
    done += n;
  }
  return done;
}

void RecordFile::WriteAt(int64_t pos, const uint8_t* buf, int64_t count) {
  if (fd_ < 0) throw IoError(err::kBadFileNumber, "file not open");
  CheckFault(path_, true);
  int64_t done = 0;
  while (done < count) {
    ssize_t n = ::pwrite(fd_, buf + done, count - done, pos + done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw IoError(ErrorCodeFromErrno(errno), "write " + path_);
    }
    done += n;
  }
}

void RecordFile::Read(int64_t n, uint8_t* buf) const {
  int64_t got = ReadAt((n - 1) * reclen_, buf, reclen_);
  if (got < reclen_) std::memset(buf + got, 0, reclen_ - got);
}

void RecordFile::Write(int64_t n, const uint8_t* buf) {
  WriteAt((n - 1) * reclen_, buf, reclen_);
}

void DeleteHostFile(const std::string& host_path) {
  if (::unlink(host_path.c_str()) != 0)
    throw IoError(ErrorCodeFromErrno(errno), "delete " + host_path);
}

int64_t HostFileLength(const std::string& host_path) {
  struct stat st;
  if (::stat(host_path.c_str(), &st) != 0) return 0;
  return st.st_size;
}

}  // namespace qs
