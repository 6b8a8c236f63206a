#include "platform/pdf_writer.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "platform/cp437.h"
#include "platform/io_error.h"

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

void AppendRef(std::string& out, int object) {
  AppendPdfInt(out, object);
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

}  // namespace

PdfWriter::PdfWriter(const PdfFont& font, Sink sink, PdfPageCompressor& compressor)
    : font_(font),
      sink_(std::move(sink)),
      offsets_(kFirstPage, 0),
      compressor_(compressor),
      codes_(font) {
  compressor_.Clear();
  compressor_.RunAside([this] {
    bool likely[256] = {};
    for (int b = 0; b < 256; ++b) likely[b] = Likely(b);
    likely_ = Prepare(GlyphsOf(font_, likely));
    likely_ready_ = true;
  });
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
  if (offsets_.size() <= static_cast<size_t>(number))
    offsets_.resize(static_cast<size_t>(number) + 1);
  offsets_[static_cast<size_t>(number)] = flushed_ + out_.size();
  AppendPdfInt(out_, number);
  out_ += " 0 obj\n";
}

void PdfWriter::WriteStream(int number, std::string_view dict, std::string_view data) {
  StartObject(number);
  out_ += "<<";
  out_ += dict;
  out_ += "/Length ";
  AppendPdfInt(out_, static_cast<int64_t>(data.size()));
  out_ += "/Filter/FlateDecode>>\nstream\n";
  out_ += data;
  out_ += "\nendstream\nendobj\n";
}

void PdfWriter::BeginPage(double width_pt, double height_pt) {
  page_width_ = width_pt;
  page_height_ = height_pt;
  content_.clear();
  page_.emplace(codes_, content_, drawn_);
}

void PdfWriter::DrawText(double x, double y, double size, std::string_view bytes) {
  page_->DrawText(x, y, size, bytes);
}

void PdfWriter::StrokeRect(double x, double y, double w, double h, double grey) {
  page_->StrokeRect(x, y, w, h, grey);
}

void PdfWriter::EndPage() {
  if (page_) page_->EndText();
  page_.reset();
  WriteCompressedPages(compressor_.full() ? 1 : 0);
  compressor_.Queue(page_width_, page_height_, content_);
  ++pages_;
}

void PdfWriter::AddPageToDraw(const PdfLinesDrawing& drawing, LaidOutPage& page) {
  if (!compressor_.draws()) {
    // Drawn here, its lines left with the caller.
    page_width_ = page.width_pt;
    page_height_ = page.height_pt;
    content_.clear();
    drawing.Draw(page, content_, drawn_);
    EndPage();
    return;
  }
  WriteCompressedPages(compressor_.full() ? 1 : 0);
  compressor_.QueueToDraw(drawing, page);
  ++pages_;
}

void PdfWriter::WriteCompressedPages(size_t at_least) {
  for (size_t n = 0;; ++n) {
    const PdfPageCompressor::Page* p = compressor_.Oldest(n < at_least);
    if (p == nullptr) return;
    drawn_.Add(p->drawn);
    const int page = PageObject(written_pages_);
    StartObject(page);
    out_ += "<</Type/Page/Parent ";
    AppendRef(out_, kPageTree);
    out_ += "/MediaBox[0 0 ";
    AppendPdfPoints(out_, p->width);
    out_ += ' ';
    AppendPdfPoints(out_, p->height);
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
  bool used[256];
  for (int b = 0; b < 256; ++b) used[b] = drawn_.Has(static_cast<uint8_t>(b));
  bool likely = true;
  for (int b = 0; b < 256; ++b) likely = likely && (!used[b] || Likely(b));
  try {
    compressor_.WaitAside();
  } catch (...) {
    // Made again below, where a failure is reported.
  }
  PreparedFont exact;
  if (!likely || !likely_ready_) exact = Prepare(GlyphsOf(font_, used));
  const PreparedFont& font = likely && likely_ready_ ? likely_ : exact;
  const PdfFontSubset& subset = font.subset;
  const std::string name = "/" + SubsetTag(font.gids) + "+" + font_.name();
  uint16_t last_code = 0;
  for (int b = 0; b < 256; ++b)
    if (used[b]) last_code = std::max(last_code, font_.ForByte(static_cast<uint8_t>(b)).code);

  // Each code's glyph in the cut-down font, two bytes a code.
  std::string cid_to_gid(2 * (size_t{last_code} + 1), '\0');
  const uint16_t default_width = font_.ForByte('M').width;
  std::string widths;
  for (int b = 0; b < 256; ++b) {
    if (!used[b]) continue;
    const PdfFont::Glyph& g = font_.ForByte(static_cast<uint8_t>(b));
    const uint16_t gid = subset.new_gid[g.gid];
    cid_to_gid[2 * size_t{g.code}] = static_cast<char>(gid >> 8);
    cid_to_gid[2 * size_t{g.code} + 1] = static_cast<char>(gid & 0xFF);
    if (g.width == default_width) continue;
    AppendPdfInt(widths, g.code);
    widths += '[';
    AppendPdfInt(widths, g.width);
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
    AppendPdfInt(out_, m.bbox[i]);
  }
  out_ += "]/ItalicAngle 0/Ascent ";
  AppendPdfInt(out_, m.ascent);
  out_ += "/Descent ";
  AppendPdfInt(out_, m.descent);
  out_ += "/CapHeight ";
  AppendPdfInt(out_, m.cap_height);
  out_ += "/StemV 80/FontFile2 ";
  AppendRef(out_, kFontProgram);
  out_ += ">>\nendobj\n";

  StartObject(kCidFont);
  out_ += "<</Type/Font/Subtype/CIDFontType2/BaseFont" + name +
          "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/FontDescriptor ";
  AppendRef(out_, kFontDescriptor);
  out_ += "/DW ";
  AppendPdfInt(out_, default_width);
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
  AppendPdfInt(out_, pages_);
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
  AppendPdfInt(out_, static_cast<int64_t>(offsets_.size()));
  out_ += "\n0000000000 65535 f \n";
  char entry[] = "0000000000 00000 n \n";
  for (size_t i = 1; i < offsets_.size(); ++i) {
    uint64_t offset = offsets_[i];
    for (int d = 9; d >= 0; --d, offset /= 10) entry[d] = static_cast<char>('0' + offset % 10);
    out_.append(entry, 20);
    FlushWhenFull();
  }
  out_ += "trailer\n<</Size ";
  AppendPdfInt(out_, static_cast<int64_t>(offsets_.size()));
  out_ += "/Root ";
  AppendRef(out_, kCatalog);
  out_ += "/Info ";
  AppendRef(out_, kInfo);
  out_ += ">>\nstartxref\n";
  AppendPdfInt(out_, static_cast<int64_t>(xref));
  out_ += "\n%%EOF\n";
  finished_ = true;
}

}  // namespace qs
