/*
 * Checks the UTF-8 helpers on literal byte strings: validity, the length of a cut-off tail,
 * composition, folding and conversion from other character sets.
 */
#include "platform/utf8.h"

#include <gtest/gtest.h>

namespace qs {
namespace {

TEST(Utf8, WellFormedTextAndCutOffSequences) {
  const std::pair<std::string, bool> well_formed[] = {
      {"", true}, {"abc", true}, {"K\xC3\xB6ln", true}, {"\xEF\xBF\xBD", true},  // U+FFFD itself
      {"\xF0\x9F\x98\x80", true}, {"\xC3", false}, {"\x82", false}, {"\xC0\xAF", false},
      {"\xED\xA0\x80", false},  // a surrogate
      {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
  };
  for (const auto& [text, ok] : well_formed) EXPECT_EQ(IsUtf8(text), ok) << text;
  // The tail counts bytes of a sequence still awaiting its end: E2 announces three bytes, so E2 82
  // gives 2. A lone 82 has no lead byte and gives 0.
  const std::pair<std::string, size_t> tails[] = {
      {"ab", 0}, {"a\xC3", 1}, {"a\xE2\x82", 2}, {"a\xF0\x9F\x98", 3}, {"a\xC3\xA9", 0},
      {"a\xF0\x9F\x98\x80", 0}, {"\x82", 0},
  };
  for (const auto& [text, tail] : tails) EXPECT_EQ(Utf8IncompleteTail(text), tail) << text;
}

TEST(Utf8, CompositionFoldingAndOtherCharacterSets) {
  // The literal is split because a hex escape would otherwise take the following "e" as another
  // digit.
  EXPECT_EQ(ComposeUtf8("Rene\xCC\x81" "e"), "Ren\xC3\xA9" "e");
  EXPECT_EQ(ComposeUtf8("bad \xC3"), "bad \xC3");  // not UTF-8: as it was
  EXPECT_EQ(FoldUtf8ForMatching("QU\xC3\x89" "BEC"), "quebec");
  std::string out;
  ASSERT_TRUE(ConvertToUtf8("\xA4\xA6\xB4", "ISO-8859-15", &out));
  EXPECT_EQ(out, "\xE2\x82\xAC\xC5\xA0\xC5\xBD");
  ASSERT_TRUE(ConvertToUtf8("a\x81" "b", "WINDOWS-1252", &out));  // 0x81 is undefined there
  EXPECT_EQ(out, "a\xEF\xBF\xBD" "b");
  // The explicit length 8 keeps the embedded zero bytes; FF FE marks little-endian order, so 00 D8
  // reads as D800.
  ASSERT_TRUE(ConvertToUtf8(std::string("\xFF\xFE" "A\0\x00\xD8" "B\0", 8), "UTF-16", &out));
  EXPECT_EQ(out, "A\xEF\xBF\xBD" "B");  // a lone surrogate, the rest in step
  EXPECT_FALSE(ConvertToUtf8("x", "NO-SUCH-SET", &out));
}

}  // namespace
}  // namespace qs
