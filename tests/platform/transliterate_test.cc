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

}  // namespace
}  // namespace qs
