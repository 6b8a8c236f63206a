#include "platform/record_file.h"

#include <cstring>
#include <utility>

#include "platform/io_error.h"

namespace qs {

RecordFile::~RecordFile() { Close(); }

RecordFile::RecordFile(RecordFile&& o) noexcept
    : fs_(o.fs_), fd_(std::exchange(o.fd_, -1)), reclen_(o.reclen_),
      path_(std::move(o.path_)) {}

RecordFile& RecordFile::operator=(RecordFile&& o) noexcept {
  if (this != &o) {
    Close();
    fs_ = o.fs_;
    fd_ = std::exchange(o.fd_, -1);
    reclen_ = o.reclen_;
    path_ = std::move(o.path_);
  }
  return *this;
}

void RecordFile::Open(const std::string& host_path, int record_length, bool create) {
  Close();
  fd_ = fs_->Open(host_path, create);
  reclen_ = record_length > 0 ? record_length : 1;
  path_ = host_path;
}

void RecordFile::Close() {
  if (fd_ >= 0) fs_->Close(fd_);
  fd_ = -1;
}

namespace {
void CheckOpen(int fd) {
  if (fd < 0) throw IoError(err::kBadFileNumber, "file not open");
}
}  // namespace

int64_t RecordFile::Length() const {
  CheckOpen(fd_);
  return fs_->Length(fd_);
}

int64_t RecordFile::ReadAt(int64_t pos, uint8_t* buf, int64_t count) const {
  CheckOpen(fd_);
  return fs_->ReadAt(fd_, pos, buf, count);
}

void RecordFile::WriteAt(int64_t pos, const uint8_t* buf, int64_t count) {
  CheckOpen(fd_);
  fs_->WriteAt(fd_, pos, buf, count);
}

void RecordFile::Empty() {
  CheckOpen(fd_);
  fs_->Truncate(fd_, 0);
}

void RecordFile::Read(int64_t n, uint8_t* buf) const {
  int64_t got = ReadAt((n - 1) * reclen_, buf, reclen_);
  if (got < reclen_) std::memset(buf + got, 0, reclen_ - got);
}

void RecordFile::Write(int64_t n, const uint8_t* buf) {
  WriteAt((n - 1) * reclen_, buf, reclen_);
}

void DeleteHostFile(const std::string& host_path, FileSystem& fs) { fs.Delete(host_path); }

int64_t HostFileLength(const std::string& host_path, FileSystem& fs) {
  return fs.Info(host_path).size;
}

}  // namespace qs
