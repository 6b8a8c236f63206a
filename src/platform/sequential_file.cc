#include "platform/sequential_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/io_error.h"

namespace qs {

SequentialFile::~SequentialFile() {
  try {
    Close();
  } catch (const IoError&) {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  }
}

SequentialFile::SequentialFile(SequentialFile&& o) noexcept
    : fd_(std::exchange(o.fd_, -1)),
      writing_(o.writing_),
      at_end_(o.at_end_),
      path_(std::move(o.path_)),
      buf_(std::move(o.buf_)),
      pos_(std::exchange(o.pos_, 0)),
      len_(std::exchange(o.len_, 0)) {}

SequentialFile& SequentialFile::operator=(SequentialFile&& o) noexcept {
  if (this != &o) {
    try {
      Close();
    } catch (const IoError&) {
      if (fd_ >= 0) ::close(fd_);
    }
    fd_ = std::exchange(o.fd_, -1);
    writing_ = o.writing_;
    at_end_ = o.at_end_;
    path_ = std::move(o.path_);
    buf_ = std::move(o.buf_);
    pos_ = std::exchange(o.pos_, 0);
    len_ = std::exchange(o.len_, 0);
  }
  return *this;
}

void SequentialFile::Open(const std::string& host_path, bool writing) {
  Close();
  // O_NONBLOCK keeps the open of a pipe without a writer from hanging; it is
  // refused just below as not a regular file.
  const int flags = O_CLOEXEC | O_NONBLOCK |
                    (writing ? O_WRONLY | O_CREAT | O_TRUNC : O_RDONLY);
  const int fd = ::open(host_path.c_str(), flags, 0644);
  if (fd < 0) throw IoError(ErrorCodeFromErrno(errno), "open " + host_path);
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    const int e = errno;
    ::close(fd);
    throw IoError(ErrorCodeFromErrno(e), "stat " + host_path);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    throw IoError(err::kBadFileName, "not a regular file: " + host_path);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  fd_ = fd;
  writing_ = writing;
  at_end_ = false;
  path_ = host_path;
  buf_.assign(kBufferBytes, 0);
  pos_ = len_ = 0;
}

void SequentialFile::OpenForReading(const std::string& host_path) {
  Open(host_path, false);
}

void SequentialFile::Create(const std::string& host_path) { Open(host_path, true); }

void SequentialFile::Close() {
  if (fd_ < 0) return;
  // A failed flush leaves the file open with its bytes still buffered, so
  // the close can be tried again.
  if (writing_) Flush();
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0 && writing_ && errno != EINTR)
    throw IoError(ErrorCodeFromErrno(errno), "close " + path_);
}

void SequentialFile::FillReadBuffer() {
  pos_ = len_ = 0;
  for (;;) {
    const ssize_t n = ::read(fd_, buf_.data(), buf_.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw IoError(ErrorCodeFromErrno(errno), "read " + path_);
    }
    if (n == 0) at_end_ = true;
    len_ = static_cast<size_t>(n);
    return;
  }
}

size_t SequentialFile::Read(uint8_t* buf, size_t max) {
  if (fd_ < 0 || writing_) throw IoError(err::kBadFileNumber, "file not open for reading");
  size_t done = 0;
  while (done < max) {
    if (pos_ == len_) {
      if (at_end_) break;
      FillReadBuffer();
      if (len_ == 0) break;
    }
    const size_t n = std::min(max - done, len_ - pos_);
    std::memcpy(buf + done, buf_.data() + pos_, n);
    pos_ += n;
    done += n;
  }
  return done;
}

void SequentialFile::Write(std::string_view bytes) {
  if (fd_ < 0 || !writing_) throw IoError(err::kBadFileNumber, "file not open for writing");
  // Either all of `bytes` is taken or, when the flush that makes room
  // fails, none of it: a write that threw can be tried again as it was.
  if (len_ + bytes.size() > buf_.size()) Flush();
  if (bytes.size() > buf_.size()) buf_.resize(bytes.size());
  std::memcpy(buf_.data() + len_, bytes.data(), bytes.size());
  len_ += bytes.size();
}

void SequentialFile::Flush() {
  if (fd_ < 0 || !writing_) return;
  // What was written stays buffered until it is out, so a flush that failed
  // can be tried again without losing or repeating bytes.
  size_t done = 0;
  while (done < len_) {
    const ssize_t n = ::write(fd_, buf_.data() + done, len_ - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      std::memmove(buf_.data(), buf_.data() + done, len_ - done);
      len_ -= done;
      throw IoError(ErrorCodeFromErrno(e), "write " + path_);
    }
    done += static_cast<size_t>(n);
  }
  len_ = 0;
}

}  // namespace qs
