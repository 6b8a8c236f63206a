// Byte-at-a-time reading of an address-book file for the streaming
// readers, with the line count their messages give. Every line end that
// address books and phones write (CR LF, LF, a lone CR, CR CR LF) is
// handed to the reader as one LF. Reads only what the stream delivers: no
// terminator is assumed, so nothing is read past its end whatever the
// file holds.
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
    int c = Raw();
    if (c == '\r') {
      if (RawPeek() == '\n') {
        Raw();
      } else if (RawPeek() == '\r') {
        // CR CR LF is one line end; CR CR alone is two.
        Raw();
        if (RawPeek() == '\n')
          Raw();
        else
          held_ = '\r';
      }
      c = '\n';
    }
    if (c == '\n') ++line_;
    return c;
  }
  int Peek() {
    const int c = RawPeek();
    return c == '\r' ? '\n' : c;
  }
  // The number of the line the next byte is on, from 1.
  int64_t line() const { return line_; }

 private:
  int Raw() {
    if (held_ != kEnd) {
      const int c = held_;
      held_ = kEnd;
      return c;
    }
    if (!buf_) return kEnd;
    const int c = buf_->sbumpc();
    return c == std::char_traits<char>::eof() ? kEnd : c;
  }
  int RawPeek() {
    if (held_ != kEnd) return held_;
    if (!buf_) return kEnd;
    const int c = buf_->sgetc();
    return c == std::char_traits<char>::eof() ? kEnd : c;
  }

  std::streambuf* buf_;
  int held_ = kEnd;  // a CR taken while looking for CR CR LF
  int64_t line_ = 1;
};

}  // namespace qs
