#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace qs {
namespace {

bool IsControl(char32_t u) {
  return u < 0x20 || (u >= 0x7F && u <= 0x9F) || (u >= 0xD800 && u <= 0xDFFF) ||
         u > 0x10FFFF;
}

TEST(Cp437, EveryByteShowsAPrintableGlyph) {
  for (int b = 0; b < 256; ++b)
    EXPECT_FALSE(IsControl(Cp437ToUnicode(static_cast<uint8_t>(b)))) << b;
}

// The glyphs the screens draw from control bytes: arrows that point the
// wrong way or a frame corner out of place would pass the round trips.
TEST(Cp437, ControlBytesShowTheirOwnGlyphs) {
  const std::pair<uint8_t, char32_t> cases[] = {
      {0x18, U'\u2191'}, {0x19, U'\u2193'}, {0x1A, U'\u2192'}, {0x1B, U'\u2190'},
      {0x10, U'\u25BA'}, {0x11, U'\u25C4'}, {0x1E, U'\u25B2'}, {0x1F, U'\u25BC'},
      {0xDA, U'\u250C'}, {0xC9, U'\u2554'},
  };
  for (const auto& [byte, glyph] : cases)
    EXPECT_EQ(static_cast<uint32_t>(Cp437ToUnicode(byte)), static_cast<uint32_t>(glyph))
        << "byte " << int{byte};
}

TEST(Cp437, TypedGlyphsGiveTheirByteBack) {
  // Every byte a user can type (all but the control bytes) comes back
  // from its own glyph, so the table has no two bytes with one glyph.
  std::set<char32_t> seen;
  for (int b = 0x20; b < 256; ++b) {
    if (b == 0x7F) continue;
    const char32_t u = Cp437ToUnicode(static_cast<uint8_t>(b));
    EXPECT_EQ(UnicodeToCp437(u), b) << b;
    EXPECT_TRUE(seen.insert(u).second) << b;
  }
}

TEST(Cp437, Utf8TextConvertsBothWays) {
  struct Case {
    std::string utf8;
    std::string cp437;
  } cases[] = {
      {"\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97", "\xC9\xCD\xBB"},  // double box top
      {"\xe2\x94\x82\xe2\x94\x80\xe2\x94\x98", "\xB3\xC4\xD9"},  // single lines
      {"Caf\xc3\xa9 M\xc3\xbcller \xc3\x85sa", "Caf\x82 M\x81ller \x8F" "sa"},
      {"\xc3\xb1\xc3\x91\xc2\xbf", "\xA4\xA5\xA8"},  // n tilde, inverted ?
      {"\xe2\x96\x88\xe2\x96\x91", "\xDB\xB0"},      // block, light shade
      {"plain ASCII 123", "plain ASCII 123"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437) << c.utf8;
    EXPECT_EQ(Cp437ToUtf8(c.cp437), c.utf8) << c.utf8;
  }
}

TEST(Cp437, CharactersWithoutAByteAreDropped) {
  struct Case {
    std::string utf8;
    std::string cp437;
  } cases[] = {
      {"a\xe2\x82\xac" "b", "ab"},          // euro sign
      {"\xf0\x9f\x98\x80x", "x"},           // emoji
      {"\xc5\x81" "odz", "odz"},            // L with stroke
      {"tail\xe2\x95", "tail"},             // cut-off sequence
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437) << c.utf8;
}

}  // namespace
}  // namespace qs
