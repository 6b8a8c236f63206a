// UTF-8 text from other programs into code page 437, the character set of
// every label field: a character code page 437 has is kept, one with a
// close plain form is written in that form (accented letters missing from
// code page 437 as their base letter, typographic quotes and dashes as the
// plain ones, ligatures spelt out), and anything else becomes "?". The
// counts let a caller report what was changed.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/utf8.h"

namespace qs {

struct Cp437Conversion {
  std::string text;      // code page 437 bytes, 0x20-0xFE only
  int transliterated = 0;  // characters written in a close plain form
  int replaced = 0;        // characters (or malformed bytes) written as "?"
};

// Converts `utf8`. Control characters (line breaks, tabs ...) and the
// no-break and other typographic spaces become one space each; the text is
// composed (NFC) before it is mapped; a byte
// that does not begin a well-formed UTF-8 sequence is replaced. Combining
// accents and zero-width characters are left out (counted as
// transliterated). Never reads outside `utf8`.
Cp437Conversion Utf8ToCp437Transliterated(std::string_view utf8);

// The upper-case letter of `u` for the Latin letters (Basic Latin, Latin-1,
// Latin Extended-A); any other character as it is. Locale-free, so a
// label's capitals do not depend on the user's settings.
char32_t UpperLatin(char32_t u);
// The upper-case letter of code page 437 byte `b` where code page 437 has
// one (a-z, and é ä ö ü ç å æ ñ as É Ä Ö Ü Ç Å Æ Ñ); any other byte as it is.
uint8_t UpperCp437(uint8_t b);
// UTF-8 text with UpperLatin applied; malformed bytes pass unchanged.
std::string Utf8UpperLatin(std::string_view utf8);

}  // namespace qs
