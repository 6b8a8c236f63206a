#include "platform/sequential_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/io_error.h"

namespace qs {

SequentialFile::~SequentialFile() {
  try {
    Close();
  } catch (const IoError&) {
    if (handle_ >= 0) fs_->Close(std::exchange(handle_, -1));
  }
}

SequentialFile::SequentialFile(SequentialFile&& o) noexcept
    : fs_(o.fs_),
      handle_(std::exchange(o.handle_, -1)),
      file_pos_(std::exchange(o.file_pos_, 0)),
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
      if (handle_ >= 0) fs_->Close(handle_);
    }
    fs_ = o.fs_;
    handle_ = std::exchange(o.handle_, -1);
    file_pos_ = std::exchange(o.file_pos_, 0);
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
  handle_ = writing ? fs_->CreateForWriting(host_path) : fs_->OpenForReading(host_path);
  file_pos_ = 0;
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
  if (handle_ < 0) return;
  // A failed flush leaves the file open with its bytes still buffered, so
  // the close can be tried again.
  if (writing_) Flush();
  fs_->Close(std::exchange(handle_, -1));
}

void SequentialFile::FillReadBuffer() {
  pos_ = len_ = 0;
  const int64_t n = fs_->ReadAt(handle_, file_pos_, buf_.data(),
                                static_cast<int64_t>(buf_.size()));
  if (n == 0) at_end_ = true;
  file_pos_ += n;
  len_ = static_cast<size_t>(n);
}

size_t SequentialFile::Read(uint8_t* buf, size_t max) {
  if (handle_ < 0 || writing_) throw IoError(err::kBadFileNumber, "file not open for reading");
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
  if (handle_ < 0 || !writing_) throw IoError(err::kBadFileNumber, "file not open for writing");
  // Either all of `bytes` is taken or, when the flush that makes room
  // fails, none of it: a write that threw can be tried again as it was.
  if (len_ + bytes.size() > buf_.size()) Flush();
  if (bytes.size() > buf_.size()) buf_.resize(bytes.size());
  std::memcpy(buf_.data() + len_, bytes.data(), bytes.size());
  len_ += bytes.size();
}

void SequentialFile::Flush() {
  if (handle_ < 0 || !writing_ || len_ == 0) return;
  // The buffer goes out at the file position it belongs at and stays
  // buffered until it is all out: a flush that failed, even part way, is
  // tried again over the same bytes, so nothing is lost or repeated.
  fs_->WriteAt(handle_, file_pos_, buf_.data(), static_cast<int64_t>(len_));
  file_pos_ += static_cast<int64_t>(len_);
  len_ = 0;
}

}  // namespace qs
