// Byte-at-a-time reading of an address-book file for the streaming
// readers, with the line count their messages give. Reads only what the
// stream delivers: no terminator is assumed, so nothing is read past its
// end whatever the file holds.
#pragma once
#include <cstdint>
#include <istream>
#include <streambuf>

namespace qs {

class InputBytes {
 public:
  static constexpr int kEnd = -1;
  explicit InputBytes(std::istream& in) : buf_(in.rdbuf()) {}

  int Get() {
    if (!buf_) return kEnd;
    const int c = buf_->sbumpc();
    if (c == std::char_traits<char>::eof()) return kEnd;
    if (c == '\n') ++line_;
    return c;
  }
  int Peek() {
    if (!buf_) return kEnd;
    const int c = buf_->sgetc();
    return c == std::char_traits<char>::eof() ? kEnd : c;
  }
  // The number of the line the next byte is on, from 1.
  int64_t line() const { return line_; }

 private:
  std::streambuf* buf_;
  int64_t line_ = 1;
};

}  // namespace qs
