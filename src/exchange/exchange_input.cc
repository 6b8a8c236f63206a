/*
 * Supplies bytes from memory, a file, a stream or a replayed head, and buffers them for
 * byte-by-byte reading. Refill takes a count of 0 as the end for good, so a source may return
 * fewer bytes than asked but 0 only when it is exhausted.
 */
#include "exchange/exchange_input.h"

#include <algorithm>
#include <cstring>

#include "platform/io_error.h"
#include "platform/sequential_file.h"

namespace qs {

size_t MemoryByteSource::Read(uint8_t* buf, size_t max) {
  const size_t n = std::min({max, chunk_, bytes_.size() - pos_});
  std::memcpy(buf, bytes_.data() + pos_, n);
  pos_ += n;
  return n;
}

size_t FileByteSource::Read(uint8_t* buf, size_t max) { return file_.Read(buf, max); }

size_t StreamByteSource::Read(uint8_t* buf, size_t max) {
  const std::streamsize n =
      in_ ? in_->sgetn(reinterpret_cast<char*>(buf), static_cast<std::streamsize>(max)) : 0;
  return n > 0 ? static_cast<size_t>(n) : 0;
}

size_t PrefixedByteSource::Read(uint8_t* buf, size_t max) {
  size_t n = 0;
  // One call gives bytes of the head or of the rest, not both.
  if (pos_ < head_.size()) {
    n = std::min(max, head_.size() - pos_);
    std::memcpy(buf, head_.data() + pos_, n);
    pos_ += n;
  } else {
    n = rest_.Read(buf, max);
  }
  offset_ += static_cast<int64_t>(n);
  return n;
}

int ExchangeInput::Get() {
  int c = Peek();
  if (c == -1) return -1;
  Skip();
  if (c == '\r') {
    if (Peek() == '\n') {
      Skip();
    } else if (Peek() == '\r') {
      // CR CR LF is one line end; CR CR alone is two.
      Skip();
      // Seeing past the second CR means taking it, and a refill may then overwrite the buffer, so
      // an unneeded CR goes into held_cr_. CR CR x gives two LFs, then x.
      if (Peek() == '\n')
        Skip();
      else
        held_cr_ = true;
    }
    c = '\n';
  }
  if (c == '\n') ++line_;
  return c;
}

void BlankDigitlessActionDate(LabelRecord* label) {
  const std::string date = label->Field(10);
  // A blank field stays blank, as a line that stops early leaves it.
  if (date.find_first_not_of(' ') != std::string::npos &&
      std::none_of(date.begin(), date.end(), [](char c) { return c >= '0' && c <= '9'; }))
    label->SetField(10, kEmptyActionDate);
}

bool ExchangeInput::Refill() {
  if (ended_) return false;
  // Emptied first, so a Read that throws leaves len_ at 0 and ends the input.
  pos_ = len_ = 0;
  try {
    len_ = std::min(source_.Read(buf_.data(), buf_.size()), buf_.size());
  } catch (const IoError& e) {
    // failed() tests for a nonzero code, so an error carrying 0 is given kDeviceIo.
    error_code_ = e.code != 0 ? e.code : err::kDeviceIo;
  }
  if (len_ == 0) ended_ = true;
  return len_ > 0;
}

}  // namespace qs
