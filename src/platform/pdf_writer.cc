#include "platform/pdf_writer.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/cp437.h"
#include "platform/io_error.h"
#include "platform/trailing_spaces.h"

namespace qs {
namespace {

// The objects whose numbers are fixed; the pages follow, each page object
// followed by its content stream.
enum Object {
  kCatalog = 1,
  kPageTree,
  kInfo,
  kFont,
  kCidFont,
  kFontDescriptor,
  kFontProgram,
  kToUnicode,
  kCidToGid,
  kResources,
  kFirstPage
};
int PageObject(int index) { return kFirstPage + 2 * index; }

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
  const __m128i printable = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(0x1F)),
                                          _mm_cmplt_epi8(v, _mm_set1_epi8(0x7F)));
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

void AppendPoints(std::string& out, double points) {
  AppendScaled(out, Units(points), kUnitsPerPoint);
}

void AppendRef(std::string& out, int object) {
  AppendInt(out, object);
  out += " 0 R";
}

// The text of a ToUnicode map for codes that are Unicode code points, for
// every character code page 437 has. Only single-code entries (bfchar):
// a map with CID ranges is not a ToUnicode map, and viewers then guess.
std::string Cp437ToUnicodeMap() {
  std::set<char32_t> codes;
  for (int b = 0; b < 256; ++b) codes.insert(Cp437ToUnicode(static_cast<uint8_t>(b)));
  std::string map =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  std::vector<char32_t> all(codes.begin(), codes.end());
  char entry[24];
  for (size_t i = 0; i < all.size(); i += 100) {
    const size_t n = std::min<size_t>(100, all.size() - i);
    map += std::to_string(n) + " beginbfchar\n";
    for (size_t k = i; k < i + n; ++k) {
      std::snprintf(entry, sizeof entry, "<%04X> <%04X>\n", static_cast<unsigned>(all[k]),
                    static_cast<unsigned>(all[k]));
      map += entry;
    }
    map += "endbfchar\n";
  }
  map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return map;
}

// Six capital letters naming a subset of the font, from the glyphs in it,
// so two different subsets of one font are told apart.
std::string SubsetTag(const std::vector<uint16_t>& gids) {
  uint64_t h = 1469598103934665603ull;
  for (uint16_t g : gids) h = (h ^ g) * 1099511628211ull;
  std::string tag;
  for (int i = 0; i < 6; ++i, h /= 26) tag += static_cast<char>('A' + h % 26);
  return tag;
}

}  // namespace

// The characters the font is cut down for from the start of a document.
bool Likely(int byte) { return byte >= 0x20 && byte <= 0x7E; }

// The font's glyphs of the characters `bytes` says, sorted, each once.
std::vector<uint16_t> GlyphsOf(const PdfFont& font, const bool (&bytes)[256]) {
  std::vector<uint16_t> gids;
  for (int b = 0; b < 256; ++b)
    if (bytes[b]) gids.push_back(font.ForByte(static_cast<uint8_t>(b)).gid);
  std::sort(gids.begin(), gids.end());
  gids.erase(std::unique(gids.begin(), gids.end()), gids.end());
  return gids;
}

PdfWriter::PdfWriter(const PdfFont& font, Sink sink, PdfPageCompressor& compressor)
    : font_(font), sink_(std::move(sink)), offsets_(kFirstPage, 0), compressor_(compressor) {
  compressor_.Clear();
  compressor_.RunAside([this] {
    bool likely[256] = {};
    for (int b = 0; b < 256; ++b) likely[b] = Likely(b);
    likely_ = Prepare(GlyphsOf(font_, likely));
    likely_ready_ = true;
  });
  // Each byte's two-byte code as a literal string holds it: a bracket or
  // backslash escaped, and line-end bytes escaped so no reader turns them
  // into another line end.
  for (int b = 0; b < 256; ++b) {
    const uint16_t code = font_.ForByte(static_cast<uint8_t>(b)).code;
    Code& c = codes_[b];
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
      plain_codes_ = plain_codes_ && codes_[b].size == 2 && codes_[b].bytes[0] == '\0' &&
                     codes_[b].bytes[1] == static_cast<char>(b);
  space_width_ = font_.ForByte(' ').width;
  // The binary comment marks the file as binary for programs that look.
  out_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
}

// The job aside uses the writer: it is waited for, and the pages not
// written are let go.
PdfWriter::~PdfWriter() { compressor_.Clear(); }

void PdfWriter::Flush() {
  if (out_.empty()) return;
  sink_(out_);
  flushed_ += out_.size();
  out_.clear();
}

void PdfWriter::FlushWhenFull() {
  if (out_.size() < kFlushBytes) return;
  // Whole pieces only, the rest kept for the next: a file takes writes that
  // start and end on such boundaries in large pages, at about half the cost
  // of writing and of flushing them to the device.
  const size_t whole = out_.size() - out_.size() % kFlushBytes;
  try {
    sink_(std::string_view(out_).substr(0, whole));
    flushed_ += whole;
    out_.erase(0, whole);
  } catch (const IoError&) {
    // Kept; see the header.
  }
}

void PdfWriter::StartObject(int number) {
  if (offsets_.size() <= static_cast<size_t>(number)) offsets_.resize(static_cast<size_t>(number) + 1);
  offsets_[static_cast<size_t>(number)] = flushed_ + out_.size();
  AppendInt(out_, number);
  out_ += " 0 obj\n";
}

void PdfWriter::WriteStream(int number, std::string_view dict, std::string_view data) {
  StartObject(number);
  out_ += "<<";
  out_ += dict;
  out_ += "/Length ";
  AppendInt(out_, static_cast<int64_t>(data.size()));
  out_ += "/Filter/FlateDecode>>\nstream\n";
  out_ += data;
  out_ += "\nendstream\nendobj\n";
}

void PdfWriter::BeginPage(double width_pt, double height_pt) {
  page_width_ = width_pt;
  page_height_ = height_pt;
  content_.clear();
  in_text_ = false;
}

void PdfWriter::DrawText(double x, double y, double size, std::string_view bytes) {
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
        p = std::to_chars(p, p + 24, -int64_t{space_width_} * static_cast<int64_t>(end - i)).ptr;
      } else {
        if (!in_string) *p++ = '(';
        in_string = true;
        used_[' '] = true;
        for (; i < end; ++i) p = PutCode(p, ' ');
      }
      i = end;
      continue;
    }
    if (!in_string) *p++ = '(';
    in_string = true;
    // Labels are mostly plain ASCII: runs of it are stored a block at a
    // time, and what is left of a line byte by byte.
    while (plain_codes_ && i + kPlainBlock <= n) {
      const size_t take = PlainPrefix(LookAtBlock(s + i));
      if (take == 0) break;
      PutPlain(p, s + i);
      p = NotePlain(p, s + i, take);
      i += take;
    }
#if defined(__SSE2__)
    // The last bytes of a line likewise, when there are enough of them.
    if (plain_codes_ && n - i >= 8 && n - i < kPlainBlock) {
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
      used_[b] = true;
      p = PutCode(p, b);
    }
  }
  if (in_string) *p++ = ')';
  content_.resize(static_cast<size_t>(p - content_.data()));
  content_ += "]TJ\n";
}

char* PdfWriter::PutCode(char* p, uint8_t b) const {
  std::memcpy(p, codes_[b].bytes, sizeof codes_[b].bytes);
  return p + codes_[b].size;
}

char* PdfWriter::NotePlain(char* p, const char* s, size_t count) {
  // Noted as bits, without a store a byte.
  uint64_t low = 0, high = 0;
  for (size_t k = 0; k < count; ++k) {
    const auto b = static_cast<uint8_t>(s[k]);
    const uint64_t bit = uint64_t{1} << (b & 63);
    low |= b < 64 ? bit : 0;
    high |= b < 64 ? 0 : bit;
  }
  plain_used_[0] |= low;
  plain_used_[1] |= high;
  return p + 2 * count;
}

void PdfWriter::EndText() {
  if (!in_text_) return;
  content_ += "ET\n";
  in_text_ = false;
}

void PdfWriter::StrokeRect(double x, double y, double w, double h, double grey) {
  EndText();
  // One operator a line, as other makers write them.
  content_ += "q\n";
  AppendScaled(content_, std::llround(std::clamp(grey, 0.0, 1.0) * 1000), 1000);
  content_ += " G\n0.25 w\n";
  for (const double v : {x, y, w, h}) {
    AppendPoints(content_, v);
    content_ += ' ';
  }
  content_ += "re\nS\nQ\n";
}

void PdfWriter::EndPage() {
  EndText();
  WriteCompressedPages(compressor_.full() ? 1 : 0);
  compressor_.Queue(page_width_, page_height_, content_);
  ++pages_;
}

void PdfWriter::WriteCompressedPages(size_t at_least) {
  for (size_t n = 0;; ++n) {
    const PdfPageCompressor::Page* p = compressor_.Oldest(n < at_least);
    if (p == nullptr) return;
    const int page = PageObject(written_pages_);
    StartObject(page);
    out_ += "<</Type/Page/Parent ";
    AppendRef(out_, kPageTree);
    out_ += "/MediaBox[0 0 ";
    AppendPoints(out_, p->width);
    out_ += ' ';
    AppendPoints(out_, p->height);
    out_ += "]/Resources ";
    AppendRef(out_, kResources);
    out_ += "/Contents ";
    AppendRef(out_, page + 1);
    out_ += ">>\nendobj\n";
    WriteStream(page + 1, "", p->compressed);
    compressor_.Pop();
    ++written_pages_;
    FlushWhenFull();
  }
}

PdfWriter::PreparedFont PdfWriter::Prepare(std::vector<uint16_t> gids) const {
  PreparedFont f;
  f.gids = std::move(gids);
  f.subset = font_.Subset(f.gids);
  Deflater& packer = compressor_.aside_deflater();
  packer.Compress(f.subset.program, f.program);
  static const std::string to_unicode = Cp437ToUnicodeMap();
  packer.Compress(to_unicode, f.to_unicode);
  return f;
}

void PdfWriter::WriteFont() {
  for (int b = 0; b < 128; ++b)
    if ((plain_used_[b / 64] >> (b % 64) & 1) != 0) used_[b] = true;
  bool likely = true;
  for (int b = 0; b < 256; ++b) likely = likely && (!used_[b] || Likely(b));
  try {
    compressor_.WaitAside();
  } catch (...) {
    // Made again below, where a failure is reported.
  }
  PreparedFont exact;
  if (!likely || !likely_ready_) exact = Prepare(GlyphsOf(font_, used_));
  const PreparedFont& font = likely && likely_ready_ ? likely_ : exact;
  const PdfFontSubset& subset = font.subset;
  const std::string name = "/" + SubsetTag(font.gids) + "+" + font_.name();
  uint16_t last_code = 0;
  for (int b = 0; b < 256; ++b)
    if (used_[b]) last_code = std::max(last_code, font_.ForByte(static_cast<uint8_t>(b)).code);

  // Each code's glyph in the cut-down font, two bytes a code.
  std::string cid_to_gid(2 * (size_t{last_code} + 1), '\0');
  const uint16_t default_width = font_.ForByte('M').width;
  std::string widths;
  for (int b = 0; b < 256; ++b) {
    if (!used_[b]) continue;
    const PdfFont::Glyph& g = font_.ForByte(static_cast<uint8_t>(b));
    const uint16_t gid = subset.new_gid[g.gid];
    cid_to_gid[2 * size_t{g.code}] = static_cast<char>(gid >> 8);
    cid_to_gid[2 * size_t{g.code} + 1] = static_cast<char>(gid & 0xFF);
    if (g.width == default_width) continue;
    AppendInt(widths, g.code);
    widths += '[';
    AppendInt(widths, g.width);
    widths += ']';
  }

  WriteStream(kFontProgram, "/Length1 " + std::to_string(subset.program.size()), font.program);
  std::string packed;
  compressor_.aside_deflater().Compress(cid_to_gid, packed);
  WriteStream(kCidToGid, "", packed);
  WriteStream(kToUnicode, "", font.to_unicode);

  const PdfFontMetrics& m = font_.metrics();
  StartObject(kFontDescriptor);
  // Flags: fixed pitch (1) and not symbolic (32).
  out_ += "<</Type/FontDescriptor/FontName" + name + "/Flags 33/FontBBox[";
  for (size_t i = 0; i < m.bbox.size(); ++i) {
    if (i > 0) out_ += ' ';
    AppendInt(out_, m.bbox[i]);
  }
  out_ += "]/ItalicAngle 0/Ascent ";
  AppendInt(out_, m.ascent);
  out_ += "/Descent ";
  AppendInt(out_, m.descent);
  out_ += "/CapHeight ";
  AppendInt(out_, m.cap_height);
  out_ += "/StemV 80/FontFile2 ";
  AppendRef(out_, kFontProgram);
  out_ += ">>\nendobj\n";

  StartObject(kCidFont);
  out_ += "<</Type/Font/Subtype/CIDFontType2/BaseFont" + name +
          "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/FontDescriptor ";
  AppendRef(out_, kFontDescriptor);
  out_ += "/DW ";
  AppendInt(out_, default_width);
  if (!widths.empty()) out_ += "/W[" + widths + "]";
  out_ += "/CIDToGIDMap ";
  AppendRef(out_, kCidToGid);
  out_ += ">>\nendobj\n";

  StartObject(kFont);
  out_ += "<</Type/Font/Subtype/Type0/BaseFont" + name + "/Encoding/Identity-H/DescendantFonts[";
  AppendRef(out_, kCidFont);
  out_ += "]/ToUnicode ";
  AppendRef(out_, kToUnicode);
  out_ += ">>\nendobj\n";
}

void PdfWriter::Finish() {
  if (finished_) return;
  compressor_.Hurry();
  WriteCompressedPages(SIZE_MAX);
  WriteFont();
  StartObject(kResources);
  out_ += "<</Font<</F1 ";
  AppendRef(out_, kFont);
  out_ += ">>/ProcSet[/PDF/Text]>>\nendobj\n";
  StartObject(kInfo);
  out_ += "<</Creator(Quillstone)/Producer(Quillstone)>>\nendobj\n";
  StartObject(kPageTree);
  out_ += "<</Type/Pages/Count ";
  AppendInt(out_, pages_);
  out_ += "/Kids[";
  for (int i = 0; i < pages_; ++i) {
    AppendRef(out_, PageObject(i));
    out_ += ' ';
    FlushWhenFull();
  }
  out_ += "]>>\nendobj\n";
  StartObject(kCatalog);
  out_ += "<</Type/Catalog/Pages ";
  AppendRef(out_, kPageTree);
  out_ += ">>\nendobj\n";

  const uint64_t xref = flushed_ + out_.size();
  out_ += "xref\n0 ";
  AppendInt(out_, static_cast<int64_t>(offsets_.size()));
  out_ += "\n0000000000 65535 f \n";
  char entry[] = "0000000000 00000 n \n";
  for (size_t i = 1; i < offsets_.size(); ++i) {
    uint64_t offset = offsets_[i];
    for (int d = 9; d >= 0; --d, offset /= 10) entry[d] = static_cast<char>('0' + offset % 10);
    out_.append(entry, 20);
    FlushWhenFull();
  }
  out_ += "trailer\n<</Size ";
  AppendInt(out_, static_cast<int64_t>(offsets_.size()));
  out_ += "/Root ";
  AppendRef(out_, kCatalog);
  out_ += "/Info ";
  AppendRef(out_, kInfo);
  out_ += ">>\nstartxref\n";
  AppendInt(out_, static_cast<int64_t>(xref));
  out_ += "\n%%EOF\n";
  finished_ = true;
}

}  // namespace qs
