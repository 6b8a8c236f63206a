// Reads vCard files of versions 2.1, 3.0 and 4.0 one card at a time:
// folded lines, quoted-printable values (with their soft line breaks),
// CHARSET parameters (any set iconv knows), and the escapes of 3.0 and 4.0.
// Of several addresses the first marked home or preferred is taken (else
// the first); of several telephones the first of the best type
// (exchange/telephone_choice.h). X-QUILLSTONE-ADDRESS-LINES, which the
// export writes, gives the label's three address lines as they stand.
// A card that is cut off (no END:VCARD before the next BEGIN or the end of
// the file) or holds an over-long line is skipped with a message; the
// reader goes on at the next card.
#pragma once
#include <cstdint>
#include <string>

#include "exchange/contact.h"
#include "exchange/exchange_input.h"
#include "exchange/read_result.h"

namespace qs {

class VcardReader {
 public:
  // Lines (after unfolding) longer than this are not read into memory.
  static constexpr size_t kMaxLineBytes = 64 * 1024;
  explicit VcardReader(ByteSource& source) : in_(source) {}

  // kContact: *contact holds the next card. kSkipped: *problem says which
  // card was left out and why. kEnd: the input is used up.
  ReadResult Next(Contact* contact, std::string* problem);
  // The error code of a failed read of the source (0 when none): the end
  // Next gave was that failure, not the end of the file.
  int read_error() const { return in_.error_code(); }

 private:
  struct Line {
    std::string text;
    int64_t number = 0;
    bool too_long = false;
    bool end = false;
  };
  Line ReadPhysicalLine();
  Line ReadLogicalLine();

  ExchangeInput in_;
  bool have_pending_ = false;
  Line pending_;
};

// Decoding helpers, shared with the tests and the fuzz target.
std::string DecodeQuotedPrintable(std::string_view text);
// `text` written in the vCard CHARSET `charset` as UTF-8, through iconv;
// ISO-8859-1 read as Windows-1252 (its superset, as the programs that name
// it write); a set iconv does not know kept when it reads as UTF-8, else
// read as Windows-1252.
std::string DecodeCharset(std::string_view text, std::string_view charset);

}  // namespace qs
