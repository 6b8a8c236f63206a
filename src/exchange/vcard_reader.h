// Reads vCard files of versions 2.1, 3.0 and 4.0 one card at a time:
// folded lines, quoted-printable values (with their soft line breaks),
// CHARSET parameters (UTF-8; ISO-8859-1 and Windows-1252 converted), and
// the escapes of 3.0 and 4.0. Of several addresses the first marked home
// or preferred is taken (else the first), of several telephones the first.
// A card that is cut off (no END:VCARD before the next BEGIN or the end of
// the file) or holds an over-long line is skipped with a message; the
// reader goes on at the next card.
#pragma once
#include <cstdint>
#include <istream>
#include <string>

#include "exchange/contact.h"
#include "exchange/input_bytes.h"

namespace qs {

enum class ReadResult { kContact, kSkipped, kEnd };

class VcardReader {
 public:
  // Lines (after unfolding) longer than this are not read into memory.
  static constexpr size_t kMaxLineBytes = 64 * 1024;
  explicit VcardReader(std::istream& in) : in_(in) {}

  // kContact: *contact holds the next card. kSkipped: *problem says which
  // card was left out and why. kEnd: the input is used up.
  ReadResult Next(Contact* contact, std::string* problem);

 private:
  struct Line {
    std::string text;
    int64_t number = 0;
    bool too_long = false;
    bool end = false;
  };
  Line ReadPhysicalLine();
  Line ReadLogicalLine();

  InputBytes in_;
  bool have_pending_ = false;
  Line pending_;
};

// Decoding helpers, shared with the tests and the fuzz target.
std::string DecodeQuotedPrintable(std::string_view text);
// ISO-8859-1 (with the Windows-1252 additions in 0x80-0x9F) to UTF-8.
std::string Latin1ToUtf8(std::string_view text);

}  // namespace qs
