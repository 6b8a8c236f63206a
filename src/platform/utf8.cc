/*
 * Decodes, checks, composes and converts UTF-8. DecodeUtf8 is the one strict reader: IsUtf8 is
 * built on it, and ComposeUtf8 and FoldUtf8ForMatching ask IsUtf8 before handing text to utf8proc,
 * returning malformed text unchanged. ConvertToUtf8 goes through iconv instead and marks what it
 * cannot convert with the same replacement character.
 */
#include "platform/utf8.h"

#include <iconv.h>
#include <utf8proc.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>

namespace qs {
namespace {

// The number of bytes after a lead byte, or -1 when `b0` leads nothing.
int ContinuationBytes(unsigned char b0) {
  if (b0 < 0x80) return 0;
  // 0xC0 and 0xC1 could only begin overlong forms, and leads above 0xF4 would pass U+10FFFF, so
  // neither is accepted.
  if (b0 >= 0xC2 && b0 <= 0xDF) return 1;
  if (b0 >= 0xE0 && b0 <= 0xEF) return 2;
  if (b0 >= 0xF0 && b0 <= 0xF4) return 3;
  return -1;
}

std::string MapUtf8(std::string_view text, int options) {
  utf8proc_uint8_t* mapped = nullptr;
  const utf8proc_ssize_t n = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                          static_cast<utf8proc_ssize_t>(text.size()), &mapped,
                                          static_cast<utf8proc_option_t>(options));
  // A failed mapping gives the text back as it was, so callers have no error to handle.
  if (n < 0) return std::string(text);
  // utf8proc_map allocates its result with malloc, and the caller must free it, even if building
  // the string throws.
  std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(mapped, &std::free);
  return std::string(reinterpret_cast<const char*>(mapped), static_cast<size_t>(n));
}

}  // namespace

// Needs *pos < text.size(). The position moves one byte on before anything is checked and passes
// the whole sequence only on success, so a loop over malformed text still advances and resumes at
// the very next byte.
char32_t DecodeUtf8(std::string_view text, size_t* pos) {
  const size_t i = *pos;
  const auto b0 = static_cast<unsigned char>(text[i]);
  *pos = i + 1;
  const int extra = ContinuationBytes(b0);
  if (extra == 0) return b0;
  if (extra < 0 || text.size() - i - 1 < static_cast<size_t>(extra)) return kReplacementCharacter;
  // Keeps the lead byte's payload bits: for E2 82 AC, extra is 2, the mask is 0x0F and u starts at
  // 2, then becomes 0x82 and 0x20AC.
  char32_t u = b0 & (0x7F >> (extra + 1));
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) return kReplacementCharacter;
    u = (u << 6) | (b & 0x3F);
  }
  constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  // Rejects overlong forms and surrogates, which the lead byte alone does not rule out: E0 80 80
  // decodes to 0, below the 0x800 that three bytes must reach.
  if (u < kLeast[extra] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))
    return kReplacementCharacter;
  *pos = i + 1 + extra;
  return u;
}

// U+00E9 takes the two-byte branch: 0xC0 | 3 and 0x80 | 0x29, giving C3 A9.
void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out.push_back(static_cast<char>(u));
  } else if (u < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (u >> 6)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else if (u < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (u >> 12)));
    out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (u >> 18)));
    out.push_back(static_cast<char>(0x80 | ((u >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  }
}

bool IsUtf8(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t start = pos;
    // U+FFFD written out is three bytes; a malformed byte gives it in one.
    if (DecodeUtf8(text, &pos) == kReplacementCharacter && pos - start != 3) return false;
  }
  return true;
}

// Returns how many bytes at the end begin a sequence still to be completed, so that text arriving
// in pieces can be cut before them. Three bytes back is enough, as the longest sequence has four.
size_t Utf8IncompleteTail(std::string_view text) {
  for (size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const auto b = static_cast<unsigned char>(text[text.size() - back]);
    if ((b & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const int extra = ContinuationBytes(b);
    // Text ending in E2 82 finds the lead at back 2 with 2 bytes due, so 2 is returned; with AC
    // added, back is 3 and the sequence is whole, giving 0.
    return extra >= static_cast<int>(back) ? back : 0;
  }
  return 0;
}

std::string ComposeUtf8(std::string_view text) {
  // ASCII, most of what address books hold, is composed already.
  if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; }) ||
      !IsUtf8(text))
    return std::string(text);
  return MapUtf8(text, UTF8PROC_STABLE | UTF8PROC_COMPOSE);
}

// The result is for comparing, not for showing: case and accents are both dropped, so É and e fold
// alike.
std::string FoldUtf8ForMatching(std::string_view text) {
  if (!IsUtf8(text)) return std::string(text);
  return MapUtf8(text, UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD | UTF8PROC_STRIPMARK);
}

// False means only that iconv does not know the charset. Malformed input still returns true, with
// U+FFFD in its place.
bool ConvertToUtf8(std::string_view bytes, const char* charset, std::string* out) {
  out->clear();
  iconv_t cd = iconv_open("UTF-8", charset);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  // A malformed unit is passed over whole, so UTF-16 stays in step.
  const std::string_view name(charset);
  const size_t unit = name.find("32") != std::string_view::npos   ? 4
                      : name.find("16") != std::string_view::npos ? 2
                                                                  : 1;
  char* in = const_cast<char*>(bytes.data());
  size_t in_left = bytes.size();
  char buf[4096];
  for (;;) {
    char* o = buf;
    size_t o_left = sizeof buf;
    // Once the input is used up, null input makes iconv write out what it still holds; the loop
    // ends when such a call writes nothing.
    const size_t r = in_left > 0 ? iconv(cd, &in, &in_left, &o, &o_left)
                                 : iconv(cd, nullptr, nullptr, &o, &o_left);
    // Appended before the result is looked at, because iconv may have converted much of the input
    // before it stopped on an error.
    out->append(buf, static_cast<size_t>(o - buf));
    if (r != static_cast<size_t>(-1)) {
      if (in_left == 0 && o == buf) break;
      continue;
    }
    // The output buffer was full; it has just been emptied, so carry on from where the input
    // stopped.
    if (errno == E2BIG) continue;
    // A sequence the set does not define, or one cut off at the end.
    AppendUtf8(*out, kReplacementCharacter);
    // EINVAL means the input ends within a sequence, so the whole rest becomes one replacement;
    // otherwise one unit is skipped, never more than is left.
    const size_t skip = errno == EINVAL ? in_left : std::min(in_left, unit);
    in += skip;
    in_left -= skip;
  }
  iconv_close(cd);
  return true;
}

}  // namespace qs
