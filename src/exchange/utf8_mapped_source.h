// Exchange files written in UTF-8 by today's programs (a spreadsheet saved
// as CSV in UTF-8, an editor's text file), read as if they were written in
// code page 437: each character is mapped as the contacts import maps it
// (platform/transliterate.h: composed, kept where code page 437 has it,
// else a close plain form or "?"); line ends and other control bytes pass
// unchanged, so the readers find the same fields and lines.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "exchange/exchange_input.h"

namespace qs {

// Reads `source` to its end: true when all of it is well-formed UTF-8 and
// it holds at least one character beyond ASCII (plain ASCII reads the same
// either way, and a code page 437 file is seldom valid UTF-8).
bool HoldsUtf8Text(ByteSource& source);

class Utf8MappedSource : public ByteSource {
 public:
  explicit Utf8MappedSource(ByteSource& utf8) : source_(utf8) {}
  size_t Read(uint8_t* buf, size_t max) override;

 private:
  // Maps the next stretch of the source into mapped_; false at its end.
  bool MapMore();

  ByteSource& source_;
  std::string raw_;     // read, not yet mapped: the part of a line after a chunk
  std::string mapped_;  // code page 437, not yet handed out
  size_t given_ = 0;    // of mapped_
  bool ended_ = false;
};

}  // namespace qs
