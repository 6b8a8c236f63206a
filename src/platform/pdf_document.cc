/*
 * Turns pages of printer lines and pages of placed text into drawing on a PdfWriter, flipping
 * positions measured from the top into PDF's measured from the bottom. The constructor derives the
 * font size and baseline from the font and stores them in the line drawing, which must be filled
 * before the first page is added. Pages of lines are handed to the writer together with that
 * drawing, while placed pages are drawn directly between BeginPage and EndPage. Finish comes last
 * and closes the file.
 */
#include "platform/pdf_document.h"

#include <unistd.h>

#include <fstream>
#include <set>

#include "platform/io_error.h"
#include "platform/trailing_spaces.h"

namespace qs {
namespace {

uint32_t Big32(const unsigned char* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// Only a file whose table directory is sound and names the tables an
// embedded TrueType font needs is used, so a file that is something else
// or cut short is a printer error, not a PDF of empty or missing glyphs.
bool LooksLikeTrueType(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // The size is taken first, as each table's extent is checked against it below.
  in.seekg(0, std::ios::end);
  const auto size = static_cast<uint64_t>(in.tellg());
  in.seekg(0);
  unsigned char head[12];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  const uint32_t version = Big32(head);
  if (version != 0x00010000 && version != 0x74727565 /* "true" */) return false;
  const unsigned tables = unsigned{head[4]} << 8 | head[5];
  if (tables == 0 || tables > 64) return false;
  std::set<std::string> tags;
  for (unsigned i = 0; i < tables; ++i) {
    unsigned char entry[16];
    if (!in.read(reinterpret_cast<char*>(entry), sizeof entry)) return false;
    const uint64_t offset = Big32(entry + 8), length = Big32(entry + 12);
    // Added in 64 bits, so the sum cannot wrap: offset 0xFFFFFFF0 with length 0x20 stays above any
    // smaller file size instead of becoming 0x10.
    if (offset + length > size) return false;
    tags.emplace(reinterpret_cast<char*>(entry), 4);
  }
  for (const char* needed : {"cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "post"})
    if (!tags.count(needed)) return false;
  return true;
}

}  // namespace

const std::vector<std::string>& DefaultPdfFontPaths() {
  static const std::vector<std::string> paths = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",  // Debian, Ubuntu
      "/usr/share/fonts/dejavu/DejaVuSansMono.ttf",
      "/usr/share/fonts/dejavu-sans-mono-fonts/DejaVuSansMono.ttf",
      "/usr/share/fonts/TTF/DejaVuSansMono.ttf",
      "/usr/local/share/fonts/DejaVuSansMono.ttf",
  };
  return paths;
}

std::string FindPdfFont(const std::vector<std::string>& candidates) {
  for (const auto& p : candidates)
    if (::access(p.c_str(), R_OK) == 0 && LooksLikeTrueType(p)) return p;
  throw IoError(err::kDeviceFault,
                "printer: no usable font for PDF output (DejaVuSansMono.ttf, package "
                "fonts-dejavu-core)");
}

PdfDocument::PdfDocument(const std::string& font_path, PdfWriter::Sink sink,
                         PdfPageCompressor* compressor)
    : own_compressor_(compressor ? nullptr : std::make_unique<PdfPageCompressor>()),
      font_(font_path),
      writer_(font_, std::move(sink), compressor ? *compressor : *own_compressor_) {
  // The font's advance (in thousandths of the size) sets the size: 7.2
  // points a character is 10 characters an inch.
  int advance = font_.ForByte('M').width;
  // Keeps the division below from dividing by zero when the font gives 'M' no width; 602 makes the
  // size 7200 / 602, about 11.96 points.
  if (advance <= 0) advance = 602;
  font_size_ = kPointsPerColumn * 1000.0 / advance;
  // The font's box (ascent over descent) is centred in the 1/6-inch cell.
  const double ascent = font_.metrics().ascent * font_size_ / 1000;
  // The font's descent is negative below the baseline; here it becomes a positive depth.
  const double descent = -font_.metrics().descent * font_size_ / 1000;
  // With ascent 11 and descent 3 in a 12-point cell this is 6 + 4 = 10, so the 14-point box sticks
  // out one point at the top and one at the bottom.
  baseline_ = kPointsPerLine / 2 + (ascent - descent) / 2;
  metrics_ = {advance / 1000.0, font_.metrics().ascent / 1000.0, -font_.metrics().descent / 1000.0};
  // The codes belong to the writer, so they can be pointed to only once it is built.
  lines_.codes = &writer_.codes();
  lines_.font_size = font_size_;
  lines_.baseline = baseline_;
}

void PdfDocument::LinesDrawing::Draw(const LaidOutPage& laid, std::string& content,
                                     PdfCharacters& drawn) const {
  PdfContentStream page(*codes, content, drawn);
  for (size_t l = 0; l < laid.lines.size(); ++l) {
    const std::string& line = laid.lines[l];
    const size_t end = WithoutTrailingSpaces(line);
    if (end == 0) continue;
    // Leading spaces become a shift of the start: "  AB " has first 2 and end 4, so two characters
    // are drawn 14.4 points right of the margin.
    const size_t first = LeadingSpaces(line);
    page.DrawText(laid.margin_pt + first * kPointsPerColumn,
                  laid.height_pt - laid.margin_pt - l * kPointsPerLine - baseline, font_size,
                  std::string_view(line).substr(first, end - first));
  }
  page.EndText();
}

void PdfDocument::AddPage(LaidOutPage& laid) { writer_.AddPageToDraw(lines_, laid); }

void PdfDocument::AddPage(const LaidOutPage& laid) {
  // The other overload takes the lines out of its page, so a const page is copied first.
  LaidOutPage copy = laid;
  AddPage(copy);
}

void PdfDocument::AddPage(const PlacedPage& placed) {
  writer_.BeginPage(placed.width_pt, placed.height_pt);
  // Outlines go first, so text is painted over them. A rectangle's y is its top edge but PDF wants
  // the lower one: y 36 and height 72 on a 792-point page give 684.
  for (const SheetRect& r : placed.outlines)
    writer_.StrokeRect(r.x, placed.height_pt - r.y - r.height, r.width, r.height, 0.6);
  for (const PlacedText& t : placed.texts)
    writer_.DrawText(t.x, placed.height_pt - t.baseline, t.size, t.text);
  writer_.EndPage();
}

void PdfDocument::Finish() {
  if (writer_.finished()) return;
  // No lines and no margin: a blank Letter page of 612 by 792 points.
  if (page_count() == 0)
    AddPage(LaidOutPage{
        SheetKind::kUpright, kLetterPaper.width_in * 72, kLetterPaper.height_in * 72, 0, {}});
  writer_.Finish();
}

}  // namespace qs
