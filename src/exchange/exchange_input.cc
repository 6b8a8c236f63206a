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

void BlankDigitlessActionDate(LabelRecord* label) {
  const std::string date = label->Field(10);
  // A blank field stays blank, as a line that stops early leaves it.
  if (date.find_first_not_of(' ') != std::string::npos &&
      std::none_of(date.begin(), date.end(), [](char c) { return c >= '0' && c <= '9'; }))
    label->SetField(10, kEmptyActionDate);
}

bool ExchangeInput::Refill() {
  if (ended_) return false;
  pos_ = len_ = 0;
  try {
    len_ = std::min(source_.Read(buf_.data(), buf_.size()), buf_.size());
  } catch (const IoError& e) {
    error_code_ = e.code != 0 ? e.code : err::kDeviceIo;
  }
  if (len_ == 0) ended_ = true;
  return len_ > 0;
}

}  // namespace qs
