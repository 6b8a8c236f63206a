// The monospaced TrueType font PDF pages are drawn in, read with HarfBuzz.
// Each code page 437 byte is drawn under a two-byte character code that is
// its Unicode code point (so the text copies out as what it shows), with
// the font's glyph for that character. At the end of a document the font
// program is cut down to the glyphs the document used (hb-subset).
// Failures throw IoError 25 (a printer device fault).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct hb_blob_t;
struct hb_face_t;

namespace qs {

// The font metrics a PDF font descriptor gives, in thousandths of the size.
struct PdfFontMetrics {
  int ascent = 0, descent = 0;  // above and below the baseline (descent < 0)
  int cap_height = 0;
  std::array<int, 4> bbox{};    // x min, y min, x max, y max
};

// A font program cut down to some glyphs, with the new number of each.
struct PdfFontSubset {
  std::string program;           // the TrueType file
  std::vector<uint16_t> new_gid;  // by the font's own glyph number; 0 for one left out
};

class PdfFont {
 public:
  struct Glyph {
    uint16_t code = 0;   // the character code in the PDF: the Unicode code point
    uint16_t gid = 0;    // the glyph in the font (0: the font has none)
    uint16_t width = 0;  // the advance, in thousandths of the size
  };

  explicit PdfFont(const std::string& path);
  ~PdfFont();
  PdfFont(const PdfFont&) = delete;
  PdfFont& operator=(const PdfFont&) = delete;

  const Glyph& ForByte(uint8_t b) const { return glyphs_[b]; }
  const PdfFontMetrics& metrics() const { return metrics_; }
  // The font's PostScript name ("DejaVuSansMono").
  const std::string& name() const { return name_; }
  // The program holding `gids` (glyph 0 and the parts of composite glyphs
  // come along).
  PdfFontSubset Subset(const std::vector<uint16_t>& gids) const;

 private:
  std::string program_;  // the font file
  hb_blob_t* blob_ = nullptr;
  hb_face_t* face_ = nullptr;
  std::array<Glyph, 256> glyphs_{};
  PdfFontMetrics metrics_;
  std::string name_;
};

}  // namespace qs
