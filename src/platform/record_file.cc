/*
 * Maps record numbers to byte offsets and passes the work to a FileSystem through one owned
 * handle, where -1 means closed. Open or Adopt supplies the handle; Read and Write go through
 * ReadAt and WriteAt, which refuse a closed file before the file system is called. Close, Release
 * or a move gives the handle up.
 */
#include "platform/record_file.h"

#include <cstring>
#include <utility>

#include "platform/io_error.h"

namespace qs {

RecordFile::~RecordFile() { Close(); }

// The source is left with -1, so its destructor closes nothing and the handle keeps a single
// owner.
RecordFile::RecordFile(RecordFile&& o) noexcept
    : fs_(o.fs_), fd_(std::exchange(o.fd_, -1)), reclen_(o.reclen_),
      read_only_(o.read_only_), path_(std::move(o.path_)) {}

RecordFile& RecordFile::operator=(RecordFile&& o) noexcept {
  if (this != &o) {
    Close();
    fs_ = o.fs_;
    fd_ = std::exchange(o.fd_, -1);
    reclen_ = o.reclen_;
    read_only_ = o.read_only_;
    path_ = std::move(o.path_);
  }
  return *this;
}

void RecordFile::Open(const std::string& host_path, int record_length, bool create,
                      bool reading_allowed) {
  Close();
  try {
    fd_ = fs_->Open(host_path, create);
  } catch (const IoError& e) {
    // Only a write-protect error leads to the second try; a missing file or other fault still
    // throws, with this object closed.
    if (!reading_allowed || e.code != err::kWriteProtected) throw;
    fd_ = fs_->OpenForReading(host_path);
    read_only_ = true;
  }
  // Kept at 1 or more because RecordCount divides by it.
  reclen_ = record_length > 0 ? record_length : 1;
  path_ = host_path;
}

void RecordFile::Close() {
  if (fd_ >= 0) fs_->Close(fd_);
  fd_ = -1;
  read_only_ = false;
}

int RecordFile::Release() {
  read_only_ = false;
  return std::exchange(fd_, -1);
}

void RecordFile::Adopt(int handle, const std::string& host_path, int record_length,
                       bool read_only) {
  Close();
  fd_ = handle;
  reclen_ = record_length > 0 ? record_length : 1;
  path_ = host_path;
  read_only_ = read_only;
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
  if (read_only_) throw IoError(err::kWriteProtected, "file opened for reading only");
  fs_->WriteAt(fd_, pos, buf, count);
}

void RecordFile::CutTo(int64_t length) {
  CheckOpen(fd_);
  if (read_only_) throw IoError(err::kWriteProtected, "file opened for reading only");
  fs_->Truncate(fd_, length);
}

void RecordFile::Sync() {
  CheckOpen(fd_);
  if (!read_only_) fs_->Sync(fd_);
}

void RecordFile::Read(int64_t n, uint8_t* buf) const {
  // Record 3 of length 128 starts at byte 256; in a 300-byte file 44 bytes arrive and the other 84
  // are zeroed.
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
