#include "platform/pdf_document.h"

#include <hpdf.h>
#include <hpdf_objects.h>
#include <hpdf_streams.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>

#include "platform/cp437.h"
#include "platform/io_error.h"

namespace qs {
namespace {

// libharu reports through this callback and then returns an error from the
// call; the first error is kept and turned into an exception by Check.
// Nothing may be thrown through the library's C frames.
template <class Fault>
void NoteFault(HPDF_STATUS error, HPDF_STATUS detail, void* data) {
  auto* fault = static_cast<Fault*>(data);
  if (fault->error == 0) fault->error = error, fault->detail = detail;
}

HPDF_Doc Doc(void* p) { return static_cast<HPDF_Doc>(p); }

uint32_t Big32(const unsigned char* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// libharu reads a font file trusting its table directory and crashes on a
// file that is not a TrueType font; only a file whose directory is sound
// and names the tables an embedded font needs is handed to it.
bool LooksLikeTrueType(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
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
    if (offset + length > size) return false;
    tags.emplace(reinterpret_cast<char*>(entry), 4);
  }
  for (const char* needed : {"cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "post"})
    if (!tags.count(needed)) return false;
  return true;
}

// The text of a ToUnicode map for codes that are Unicode code points (as
// the library's UTF-8 encoding writes them), for every glyph code page 437
// has. libharu's own map for that encoding is a CID range, which is not
// allowed in a ToUnicode map: viewers then guess, or cannot copy the text.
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

// Puts the map above in place of the library's in the font's dictionary.
void ReplaceToUnicode(HPDF_Font font) {
  auto* map = static_cast<HPDF_Dict>(
      HPDF_Dict_GetItem(static_cast<HPDF_Dict>(font), "ToUnicode", HPDF_OCLASS_DICT));
  if (map == nullptr || map->stream == nullptr) return;
  static const std::string text = Cp437ToUnicodeMap();
  HPDF_MemStream_FreeData(map->stream);
  HPDF_Stream_WriteStr(map->stream, text.c_str());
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

PdfDocument::PdfDocument(const std::string& font_path) {
  doc_ = HPDF_New(NoteFault<Fault>, &fault_);
  if (doc_ == nullptr) throw IoError(err::kDeviceFault, "printer: cannot start a PDF");
  HPDF_SetCompressionMode(Doc(doc_), HPDF_COMP_ALL);
  HPDF_SetInfoAttr(Doc(doc_), HPDF_INFO_CREATOR, "Quillstone");
  HPDF_UseUTFEncodings(Doc(doc_));
  Check("cannot set up the PDF");
  const char* name = HPDF_LoadTTFontFromFile(Doc(doc_), font_path.c_str(), HPDF_TRUE);
  Check(("cannot load the font " + font_path).c_str());
  HPDF_Font font = HPDF_GetFont(Doc(doc_), name, "UTF-8");
  Check(("cannot use the font " + font_path).c_str());
  font_ = font;
  // The advance the PDF records for the font (in thousandths of the size)
  // sets the size: 7.2 points a character is 10 characters an inch.
  HPDF_INT advance = HPDF_Font_GetUnicodeWidth(font, 'M');
  if (advance <= 0) advance = 602;
  font_size_ = kPointsPerColumn * 1000.0 / advance;
  // The font's box (ascent over descent) is centred in the 1/6-inch cell.
  const double ascent = HPDF_Font_GetAscent(font) * font_size_ / 1000;
  const double descent = -HPDF_Font_GetDescent(font) * font_size_ / 1000;
  baseline_ = kPointsPerLine / 2 + (ascent - descent) / 2;
  metrics_ = {advance / 1000.0, HPDF_Font_GetAscent(font) / 1000.0,
              -HPDF_Font_GetDescent(font) / 1000.0};
}

PdfDocument::~PdfDocument() {
  if (doc_ != nullptr) HPDF_Free(Doc(doc_));
}

void PdfDocument::Check(const char* what) {
  if (fault_.error == 0 && HPDF_GetError(Doc(doc_)) == HPDF_OK) return;
  char code[48];
  std::snprintf(code, sizeof code, " (PDF error 0x%04lX/%lu)", fault_.error, fault_.detail);
  fault_ = {};
  HPDF_ResetError(Doc(doc_));
  throw IoError(err::kDeviceFault, std::string("printer: ") + what + code);
}

void PdfDocument::AddPage(const LaidOutPage& laid) {
  HPDF_Page page = HPDF_AddPage(Doc(doc_));
  Check("cannot add a page");
  HPDF_Page_SetWidth(page, static_cast<HPDF_REAL>(laid.width_pt));
  HPDF_Page_SetHeight(page, static_cast<HPDF_REAL>(laid.height_pt));
  bool in_text = false;
  for (size_t l = 0; l < laid.lines.size(); ++l) {
    const std::string& line = laid.lines[l];
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    const size_t last = line.find_last_not_of(' ');
    if (!in_text) {
      HPDF_Page_BeginText(page);
      HPDF_Page_SetFontAndSize(page, static_cast<HPDF_Font>(font_),
                               static_cast<HPDF_REAL>(font_size_));
      in_text = true;
    }
    const double x = laid.margin_pt + first * kPointsPerColumn;
    const double y = laid.height_pt - laid.margin_pt - l * kPointsPerLine - baseline_;
    HPDF_Page_TextOut(page, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(y),
                      Cp437ToUtf8(std::string_view(line).substr(first, last - first + 1)).c_str());
  }
  if (in_text) HPDF_Page_EndText(page);
  Check("cannot draw a page");
  ++pages_;
}

void PdfDocument::AddPage(const PlacedPage& placed) {
  HPDF_Page page = HPDF_AddPage(Doc(doc_));
  Check("cannot add a page");
  const auto h = static_cast<HPDF_REAL>(placed.height_pt);
  HPDF_Page_SetWidth(page, static_cast<HPDF_REAL>(placed.width_pt));
  HPDF_Page_SetHeight(page, h);
  if (!placed.outlines.empty()) {
    HPDF_Page_SetGrayStroke(page, 0.6f);
    HPDF_Page_SetLineWidth(page, 0.3f);
    for (const SheetRect& r : placed.outlines)
      HPDF_Page_Rectangle(page, static_cast<HPDF_REAL>(r.x),
                          static_cast<HPDF_REAL>(placed.height_pt - r.y - r.height),
                          static_cast<HPDF_REAL>(r.width), static_cast<HPDF_REAL>(r.height));
    HPDF_Page_Stroke(page);
  }
  if (!placed.texts.empty()) {
    HPDF_Page_BeginText(page);
    double size = 0;
    for (const PlacedText& t : placed.texts) {
      if (t.size != size)
        HPDF_Page_SetFontAndSize(page, static_cast<HPDF_Font>(font_),
                                 static_cast<HPDF_REAL>(size = t.size));
      HPDF_Page_TextOut(page, static_cast<HPDF_REAL>(t.x),
                        static_cast<HPDF_REAL>(placed.height_pt - t.baseline),
                        Cp437ToUtf8(t.text).c_str());
    }
    HPDF_Page_EndText(page);
  }
  Check("cannot draw a page");
  ++pages_;
}

std::string PdfDocument::Bytes() {
  if (pages_ == 0) AddPage(LaidOutPage{SheetKind::kUpright, kLetterPaper.width_in * 72,
                                       kLetterPaper.height_in * 72, 0, {}});
  ReplaceToUnicode(static_cast<HPDF_Font>(font_));
  Check("cannot write the font's character map");
  HPDF_SaveToStream(Doc(doc_));
  Check("cannot make the PDF file");
  std::string out(HPDF_GetStreamSize(Doc(doc_)), '\0');
  HPDF_UINT32 size = static_cast<HPDF_UINT32>(out.size());
  HPDF_ResetStream(Doc(doc_));
  HPDF_ReadFromStream(Doc(doc_), reinterpret_cast<HPDF_BYTE*>(out.data()), &size);
  out.resize(size);
  Check("cannot read the PDF file back");
  return out;
}

}  // namespace qs
