#include "platform/transliterate.h"

#include <gtest/gtest.h>

namespace qs {
namespace {

struct Case {
  const char* utf8;
  const char* cp437;
  int transliterated;
  int replaced;
};

TEST(Transliterate, MapsTransliteratesOrReplacesEachCharacter) {
  const Case cases[] = {
      {"Smith", "Smith", 0, 0},
      {"caf\xC3\xA9", "caf\x82", 0, 0},                       // é is in code page 437
      {"\xC3\x9F", "\xE1", 0, 0},                             // ß likewise
      {"\xC5\x81\xC3\xB3\x64\xC5\xBA", "L\xA2" "dz", 2, 0},    // Łódź: ó kept
      {"\xE2\x80\x9Cquoted\xE2\x80\x9D", "\"quoted\"", 2, 0},  // typographic quotes
      {"a\xE2\x80\x93" "b", "a-b", 1, 0},                       // en dash
      {"\xC5\x93uvre", "oeuvre", 1, 0},                        // ligature spelt out
      {"e\xCC\x81", "\x82", 0, 0},                             // composed first: é
      {"\xCC\x81x", "x", 1, 0},                                // a lone combining accent left out
      {"\xE4\xB8\xAD", "?", 0, 1},                             // no close form
      {"\xF0\x9F\x98\x80!", "?!", 0, 1},                       // emoji
      {"a\xFF" "b", "a?b", 0, 1},                              // malformed byte
      {"x\xC3", "x?", 0, 1},                                   // sequence cut by the end
      {"\xE0\x80\xAF", "???", 0, 3},                           // overlong form
      {"a\xC2\xA0" "b\tc\nd", "a b c d", 0, 0},                // spaces and controls
  };
  for (const Case& c : cases) {
    const Cp437Conversion r = Utf8ToCp437Transliterated(c.utf8);
    EXPECT_EQ(r.text, c.cp437) << c.utf8;
    EXPECT_EQ(r.transliterated, c.transliterated) << c.utf8;
    EXPECT_EQ(r.replaced, c.replaced) << c.utf8;
  }
}

TEST(Transliterate, UpperCasesLatinLettersWithoutTheLocale) {
  EXPECT_EQ(Utf8UpperLatin("smith \xC5\x82\xC3\xA9\xC3\xBF\xC3\x9F"),
            "SMITH \xC5\x81\xC3\x89\xC5\xB8\xC3\x9F");  // ł é ÿ ß -> Ł É Ÿ ß
  EXPECT_EQ(Utf8UpperLatin("a\xFF"), "A\xFF");  // malformed bytes pass unchanged
}

TEST(Transliterate, UpperCasesCodePage437LettersThatHaveACapital) {
  // Every byte: a-z and the eight letters whose capital code page 437 has
  // change; the rest (â à ê ... ÿ, Greek, ß, symbols) stay as they are.
  struct Pair {
    uint8_t lower, upper;
  };
  const Pair pairs[] = {
      {0x82, 0x90},  // é É
      {0x84, 0x8E},  // ä Ä
      {0x94, 0x99},  // ö Ö
      {0x81, 0x9A},  // ü Ü
      {0x87, 0x80},  // ç Ç
      {0x86, 0x8F},  // å Å
      {0x91, 0x92},  // æ Æ
      {0xA4, 0xA5},  // ñ Ñ
  };
  for (int b = 0; b < 256; ++b) {
    uint8_t want = static_cast<uint8_t>(b);
    if (b >= 'a' && b <= 'z') want = static_cast<uint8_t>(b - 32);
    for (const Pair& p : pairs)
      if (p.lower == b) want = p.upper;
    EXPECT_EQ(int(UpperCp437(static_cast<uint8_t>(b))), int(want)) << "byte " << b;
  }
}

}  // namespace
}  // namespace qs
