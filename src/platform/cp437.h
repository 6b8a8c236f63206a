// Code page 437, the character set of every screen cell and every file.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/utf8.h"

namespace qs {

// The glyph a cell byte shows (0x01 is U+263A, 0x1B is U+2190, 0xCD is
// U+2550 ...). No byte maps to a control character.
char32_t Cp437ToUnicode(uint8_t b);
// The code page 437 byte (0x20-0xFF, not 0x7F) for a typed character, or -1
// when code page 437 has no such character.
int UnicodeToCp437(char32_t u);
std::string Cp437ToUtf8(std::string_view bytes);
// UTF-8 text to code page 437; characters without a byte are dropped,
// control characters kept as they are.
std::string Utf8ToCp437(std::string_view text);

}  // namespace qs
