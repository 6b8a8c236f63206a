#include "platform/pdf_content_stream.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/pdf_font.h"
#include "platform/trailing_spaces.h"

namespace qs {
namespace {

constexpr int64_t kUnitsPerPoint = 10000;  // positions are written to 1/10000 point
// A run of this many spaces or more is drawn as a step of the text position.
constexpr size_t kStepSpaces = 3;

// A plain byte is printable ASCII that a string literal holds as it is:
// its code is a zero byte and itself. Text is looked at in blocks of this
// many bytes for runs of them.
constexpr size_t kPlainBlock = 16;
bool Plain(uint8_t b) { return b >= 0x20 && b <= 0x7E && b != '(' && b != ')' && b != '\\'; }

// Bits 0-15: which of the block's bytes are not plain, and which are spaces.
struct BlockBits {
  unsigned not_plain, spaces;
};
#if defined(__SSE2__)
BlockBits LookAt(__m128i v) {
  // Signed bytes: those from 0x80 up are below 0x20 too.
  const __m128i printable =
      _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(0x1F)), _mm_cmplt_epi8(v, _mm_set1_epi8(0x7F)));
  const __m128i escaped = _mm_or_si128(
      _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('(')), _mm_cmpeq_epi8(v, _mm_set1_epi8(')'))),
      _mm_cmpeq_epi8(v, _mm_set1_epi8('\\')));
  return {~static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(escaped, printable))) & 0xFFFF,
          static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(' '))))};
}
BlockBits LookAtBlock(const char* s) {
  return LookAt(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)));
}
void PutPlain(char* p, __m128i v) {
  const __m128i zero = _mm_setzero_si128();
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_unpacklo_epi8(zero, v));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), _mm_unpackhi_epi8(zero, v));
}
void PutPlain(char* p, const char* s) {
  PutPlain(p, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s)));
}
// The last 8 to 15 bytes of a text, `s` the first of them and `end` past
// them, as a block whose bytes after them are zero (not plain), read
// without reading past them.
__m128i LastBytes(const char* s, const char* end) {
  uint64_t first, last;
  std::memcpy(&first, s, sizeof first);
  std::memcpy(&last, end - 8, sizeof last);
  const auto more = static_cast<unsigned>(end - s - 8);  // 0 to 7 bytes after `first`
  last = more == 0 ? 0 : last >> (8 * (8 - more));
  return _mm_set_epi64x(static_cast<int64_t>(last), static_cast<int64_t>(first));
}

#else
BlockBits LookAtBlock(const char* s) {
  BlockBits bits{0, 0};
  for (unsigned k = 0; k < kPlainBlock; ++k) {
    const auto b = static_cast<uint8_t>(s[k]);
    bits.not_plain |= unsigned{!Plain(b)} << k;
    bits.spaces |= unsigned{b == ' '} << k;
  }
  return bits;
}
void PutPlain(char* p, const char* s) {
  for (size_t k = 0; k < kPlainBlock; ++k) {
    *p++ = '\0';
    *p++ = s[k];
  }
}
#endif

// How many of the block's first bytes are stored a block at a time: plain
// bytes up to the first byte that is not, or the first run of spaces to
// step over, and no spaces at the end of a whole block (their run may go
// on past it).
size_t PlainPrefix(const BlockBits& bits) {
  const unsigned sp = bits.spaces;
  const unsigned stop = bits.not_plain | (sp & sp >> 1 & sp >> 2);
  if (stop != 0) return static_cast<size_t>(std::countr_zero(stop));
  size_t take = kPlainBlock;
  while (take > 0 && (sp >> (take - 1) & 1) != 0) --take;
  return take;
}

void AppendInt(std::string& out, int64_t v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

// `units` / `scale` (a power of ten), without trailing zeros ("12", "-0.5").
void AppendScaled(std::string& out, int64_t units, int64_t scale) {
  if (units < 0) {
    out += '-';
    units = -units;
  }
  AppendInt(out, units / scale);
  int64_t frac = units % scale;
  if (frac == 0) return;
  char digits[24];
  int n = 0;
  for (int64_t s = scale / 10; s > 0; s /= 10) digits[n++] = static_cast<char>('0' + frac / s % 10);
  while (digits[n - 1] == '0') --n;
  out += '.';
  out.append(digits, static_cast<size_t>(n));
}

int64_t Units(double points) { return std::llround(points * kUnitsPerPoint); }

}  // namespace

void AppendPdfInt(std::string& out, int64_t v) { AppendInt(out, v); }

void AppendPdfPoints(std::string& out, double points) {
  AppendScaled(out, Units(points), kUnitsPerPoint);
}

PdfTextCodes::PdfTextCodes(const PdfFont& font) {
  // Each byte's two-byte code as a literal string holds it: a bracket or
  // backslash escaped, and line-end bytes escaped so no reader turns them
  // into another line end.
  for (int b = 0; b < 256; ++b) {
    const uint16_t code = font.ForByte(static_cast<uint8_t>(b)).code;
    Code& c = codes[b];
    c.size = 0;
    for (const int half : {code >> 8, code & 0xFF}) {
      const char ch = static_cast<char>(half);
      if (ch == '(' || ch == ')' || ch == '\\') {
        c.bytes[c.size++] = '\\';
        c.bytes[c.size++] = ch;
      } else if (ch == '\r' || ch == '\n') {
        c.bytes[c.size++] = '\\';
        c.bytes[c.size++] = ch == '\r' ? 'r' : 'n';
      } else {
        c.bytes[c.size++] = ch;
      }
    }
  }
  for (int b = 0; b < 256; ++b)
    if (Plain(static_cast<uint8_t>(b)))
      plain = plain && codes[b].size == 2 && codes[b].bytes[0] == '\0' &&
              codes[b].bytes[1] == static_cast<char>(b);
  space_width = font.ForByte(' ').width;
}

void PdfContentStream::DrawText(double x, double y, double size, std::string_view bytes) {
  if (bytes.empty()) return;
  if (!in_text_) {
    content_ += "BT\n";
    in_text_ = true;
    text_x_ = text_y_ = 0;
    text_size_ = 0;
  }
  if (size != text_size_) {
    content_ += "/F1 ";
    AppendScaled(content_, std::llround(size * 1000000), 1000000);
    content_ += " Tf\n";
    text_size_ = size;
  }
  // Td moves from the start of the last line drawn; the steps are taken
  // between rounded positions, so they add up without drift.
  const int64_t ux = Units(x), uy = Units(y);
  AppendScaled(content_, ux - text_x_, kUnitsPerPoint);
  content_ += ' ';
  AppendScaled(content_, uy - text_y_, kUnitsPerPoint);
  content_ += " Td[";
  text_x_ = ux, text_y_ = uy;
  // A run of spaces is a step to the right, not glyphs: printer text is
  // mostly spaces between labels, and a number is shorter than their codes.
  const size_t at = content_.size();
  // Room for the most a byte can take: a code of four bytes, and the
  // brackets of a string of one byte between two steps; and for a block
  // of plain bytes stored whole.
  content_.resize(at + 6 * bytes.size() + 2 + kPlainBlock * 2);
  char* p = content_.data() + at;
  const char* const s = bytes.data();
  const size_t n = bytes.size();
  bool in_string = false;
  for (size_t i = 0; i < n;) {
    if (s[i] == ' ') {
      const size_t end = i + LeadingSpaces(bytes.substr(i));
      if (end - i >= kStepSpaces) {
        if (in_string) *p++ = ')';
        in_string = false;
        p = std::to_chars(p, p + 24, -int64_t{codes_.space_width} * static_cast<int64_t>(end - i))
                .ptr;
      } else {
        if (!in_string) *p++ = '(';
        in_string = true;
        drawn_.Add(' ');
        for (; i < end; ++i) p = PutCode(p, ' ');
      }
      i = end;
      continue;
    }
    if (!in_string) *p++ = '(';
    in_string = true;
    // Labels are mostly plain ASCII: runs of it are stored a block at a
    // time, and what is left of a line byte by byte.
    while (codes_.plain && i + kPlainBlock <= n) {
      const size_t take = PlainPrefix(LookAtBlock(s + i));
      if (take == 0) break;
      PutPlain(p, s + i);
      p = NotePlain(p, s + i, take);
      i += take;
    }
#if defined(__SSE2__)
    // The last bytes of a line likewise, when there are enough of them.
    if (codes_.plain && n - i >= 8 && n - i < kPlainBlock) {
      const __m128i last = LastBytes(s + i, s + n);
      // The zero bytes after them are not plain: the block stops there.
      const size_t take = PlainPrefix(LookAt(last));
      PutPlain(p, last);
      p = NotePlain(p, s + i, take);
      i += take;
    }
#endif
    if (i < n && s[i] != ' ') {
      const auto b = static_cast<uint8_t>(s[i++]);
      drawn_.Add(b);
      p = PutCode(p, b);
    }
  }
  if (in_string) *p++ = ')';
  content_.resize(static_cast<size_t>(p - content_.data()));
  content_ += "]TJ\n";
}

char* PdfContentStream::PutCode(char* p, uint8_t b) const {
  std::memcpy(p, codes_.codes[b].bytes, sizeof codes_.codes[b].bytes);
  return p + codes_.codes[b].size;
}

char* PdfContentStream::NotePlain(char* p, const char* s, size_t count) {
  // Noted as bits, without a store a byte.
  uint64_t low = 0, high = 0;
  for (size_t k = 0; k < count; ++k) {
    const auto b = static_cast<uint8_t>(s[k]);
    const uint64_t bit = uint64_t{1} << (b & 63);
    low |= b < 64 ? bit : 0;
    high |= b < 64 ? 0 : bit;
  }
  drawn_.AddLow(low, high);
  return p + 2 * count;
}

void PdfContentStream::EndText() {
  if (!in_text_) return;
  content_ += "ET\n";
  in_text_ = false;
}

void PdfContentStream::StrokeRect(double x, double y, double w, double h, double grey) {
  EndText();
  // One operator a line, as other makers write them.
  content_ += "q\n";
  AppendScaled(content_, std::llround(std::clamp(grey, 0.0, 1.0) * 1000), 1000);
  content_ += " G\n0.25 w\n";
  for (const double v : {x, y, w, h}) {
    AppendPdfPoints(content_, v);
    content_ += ' ';
  }
  content_ += "re\nS\nQ\n";
}

}  // namespace qs
