// Drawing a PDF page's content stream: text in the one embedded font, each
// code page 437 byte under its two-byte character code, and thin outlines.
// A page's stream can be drawn on any thread: what it needs of the font
// (each byte's code as a string literal holds it) is made once a document
// and only read while pages are drawn, and each page notes the characters
// it drew in a set of its own, which the writer adds to the document's.
//
// Coordinates are in points from the bottom-left corner of the page.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace qs {

class PdfFont;

// Writes numbers as a PDF content stream or object holds them.
void AppendPdfInt(std::string& out, int64_t v);
// To 1/10000 point, without trailing zeros ("12", "-0.5").
void AppendPdfPoints(std::string& out, double points);

// A set of the 256 code page 437 characters.
class PdfCharacters {
 public:
  void Add(uint8_t b) { bits_[b / 64] |= uint64_t{1} << (b % 64); }
  bool Has(uint8_t b) const { return (bits_[b / 64] >> (b % 64) & 1) != 0; }
  void Add(const PdfCharacters& other) {
    for (int i = 0; i < 4; ++i) bits_[i] |= other.bits_[i];
  }
  void Clear() { bits_[0] = bits_[1] = bits_[2] = bits_[3] = 0; }
  // Adds characters 0-63 and 64-127 given as bits.
  void AddLow(uint64_t low, uint64_t high) {
    bits_[0] |= low;
    bits_[1] |= high;
  }

 private:
  uint64_t bits_[4] = {};
};

// Each byte's character code as a literal string holds it, from the font.
struct PdfTextCodes {
  explicit PdfTextCodes(const PdfFont& font);
  struct Code {
    char bytes[4];
    uint8_t size;
  } codes[256];
  bool plain = true;         // printable ASCII's codes are a zero byte and itself
  uint16_t space_width = 0;  // in thousandths of the size
};

// Draws onto the end of one page's content stream.
class PdfContentStream {
 public:
  // Appends to `content`, noting the characters drawn in `drawn`; both
  // must outlive the drawing.
  PdfContentStream(const PdfTextCodes& codes, std::string& content, PdfCharacters& drawn)
      : codes_(codes), content_(content), drawn_(drawn) {}
  // Draws `bytes` with the left end of their baseline at (x, y), at a size
  // of `size` points.
  void DrawText(double x, double y, double size, std::string_view bytes);
  // Outlines the rectangle with its lower-left corner at (x, y), w by h, in
  // a line a quarter point wide of grey `grey` (0 black to 1 white).
  void StrokeRect(double x, double y, double w, double h, double grey);
  // Ends the text drawn last; call once the page's drawing is done.
  void EndText();

 private:
  // Writes the code of byte `b` at `p`; returns the end.
  char* PutCode(char* p, uint8_t b) const;
  // Notes the first `count` bytes of a block of plain bytes as drawn, once
  // the block's codes are written at `p`; returns the end of theirs.
  char* NotePlain(char* p, const char* s, size_t count);

  const PdfTextCodes& codes_;
  std::string& content_;
  PdfCharacters& drawn_;
  bool in_text_ = false;
  int64_t text_x_ = 0, text_y_ = 0;  // the text position, in 1/10000 point
  double text_size_ = 0;
};

}  // namespace qs
