#include "platform/transliterate.h"

#include "platform/cp437.h"

namespace qs {
namespace {

constexpr char32_t kBad = kReplacementCharacter;

// Base letters of U+00C0-U+017F, one character per code point; '\0' where
// the letter needs more than one character (see kSpelt) or has none.
// Only consulted for characters code page 437 does not have.
constexpr char kBaseLetters[] =
    // U+00C0 A A A A A A AE C E E E E I I I I
    "AAAAAA\0CEEEEIIII"
    // U+00D0 D N O O O O O x O U U U U Y TH ss
    "DNOOOOOxOUUUUY\0\0"
    "aaaaaa\0ceeeeiiii"
    "dnooooo\0ouuuuy\0y"
    // U+0100 Latin Extended-A
    "AaAaAaCcCcCcCcDd"
    "DdEeEeEeEeEeGgGg"
    "GgGgHhHhIiIiIiIi"
    "Ii\0\0JjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOo"
    "Oo\0\0RrRrRrSsSsSs"
    "SsTtTtTtUuUuUuUu"
    "UuUuWwYyYZzZzZzs";
static_assert(sizeof(kBaseLetters) == 0x180 - 0xC0 + 1);

struct Spelt {
  char32_t u;
  const char* text;
};
// Characters written as more than one plain character, or punctuation.
constexpr Spelt kSpelt[] = {
    {0x00A9, "(C)"}, {0x00AE, "(R)"}, {0x00B4, "'"},  {0x00B8, ","},
    {0x00C6, "AE"},  {0x00DE, "TH"},  {0x00DF, "ss"}, {0x00E6, "ae"},
    {0x00FE, "th"},  {0x0132, "IJ"},  {0x0133, "ij"}, {0x0152, "OE"},
    {0x0153, "oe"},  {0x0218, "S"},   {0x0219, "s"},  {0x021A, "T"},
    {0x021B, "t"},   {0x02BB, "'"},   {0x02BC, "'"},  {0x02C6, "^"},
    {0x02DC, "~"},   {0x2010, "-"},   {0x2011, "-"},  {0x2012, "-"},
    {0x2013, "-"},   {0x2014, "-"},   {0x2015, "-"},  {0x2018, "'"},
    {0x2019, "'"},   {0x201A, "'"},   {0x201B, "'"},  {0x201C, "\""},
    {0x201D, "\""},  {0x201E, "\""},  {0x201F, "\""}, {0x2022, "*"},
    {0x2026, "..."}, {0x2032, "'"},   {0x2033, "\""}, {0x2039, "<"},
    {0x203A, ">"},   {0x2044, "/"},   {0x20AC, "EUR"}, {0x2116, "No."},
    {0x2122, "TM"},  {0x2212, "-"},
};

bool IsSpace(char32_t u) {
  return u == 0x00A0 || (u >= 0x2000 && u <= 0x200A) || u == 0x202F || u == 0x205F ||
         u == 0x3000;
}
bool IsInvisible(char32_t u) {
  return (u >= 0x0300 && u <= 0x036F) ||  // combining accents
         (u >= 0x200B && u <= 0x200F) || u == 0x00AD || u == 0xFEFF || u == 0x2060;
}

}  // namespace

Cp437Conversion Utf8ToCp437Transliterated(std::string_view text) {
  // Composed first, so a letter written with a combining accent finds
  // its code page 437 character as the precomposed one does.
  const std::string composed = ComposeUtf8(text);
  const std::string_view utf8 = composed;
  Cp437Conversion out;
  out.text.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t u = DecodeUtf8(utf8, &pos);
    if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || IsSpace(u)) {
      out.text.push_back(' ');
      continue;
    }
    if (u == kBad) {
      out.text.push_back('?');
      ++out.replaced;
      continue;
    }
    // 0xFF is code page 437's no-break space, handled above as a space.
    const int b = UnicodeToCp437(u);
    if (b >= 0x20 && b != 0xFF) {
      out.text.push_back(static_cast<char>(b));
      continue;
    }
    if (IsInvisible(u)) {
      ++out.transliterated;
      continue;
    }
    const char* spelt = nullptr;
    for (const Spelt& s : kSpelt)
      if (s.u == u) spelt = s.text;
    char base = 0;
    if (!spelt && u >= 0xC0 && u < 0x180) base = kBaseLetters[u - 0xC0];
    if (spelt) {
      out.text += spelt;
      ++out.transliterated;
    } else if (base) {
      out.text.push_back(base);
      ++out.transliterated;
    } else {
      out.text.push_back('?');
      ++out.replaced;
    }
  }
  return out;
}

char32_t UpperLatin(char32_t u) {
  if (u >= 'a' && u <= 'z') return u - 0x20;
  if ((u >= 0xE0 && u <= 0xFE && u != 0xF7)) return u - 0x20;
  if (u == 0xFF) return 0x178;
  if (u >= 0x100 && u <= 0x137 && u != 0x131) return u & ~char32_t{1};
  if (u >= 0x139 && u <= 0x148) return (u % 2 == 0) ? u - 1 : u;
  if (u >= 0x14A && u <= 0x177) return u & ~char32_t{1};
  if (u >= 0x179 && u <= 0x17E) return (u % 2 == 0) ? u - 1 : u;
  return u;
}

uint8_t UpperCp437(uint8_t b) {
  const char32_t u = Cp437ToUnicode(b);
  const char32_t up = UpperLatin(u);
  const int upper = up == u ? -1 : UnicodeToCp437(up);
  return upper >= 0 ? static_cast<uint8_t>(upper) : b;
}

std::string Utf8UpperLatin(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    const size_t start = pos;
    const char32_t u = DecodeUtf8(utf8, &pos);
    if (u == kBad)
      out.append(utf8.substr(start, pos - start));
    else
      AppendUtf8(out, UpperLatin(u));
  }
  return out;
}

}  // namespace qs
