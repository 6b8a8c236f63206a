// One PDF file being made with libharu: pages of code page 437 text drawn
// at true scale in an embedded monospaced TrueType font. Failures throw
// IoError 25 (a printer device fault) with a message that says why.
#pragma once
#include <string>
#include <vector>

#include "platform/pdf_page_layout.h"
#include "platform/placed_page.h"

namespace qs {

// Where the monospaced font is looked for, first found is used: the places
// Debian (fonts-dejavu-core) and other systems keep DejaVu Sans Mono.
const std::vector<std::string>& DefaultPdfFontPaths();

// The first of `candidates` that can be read and is a TrueType font;
// throws IoError 25 when none is.
std::string FindPdfFont(const std::vector<std::string>& candidates);

class PdfDocument {
 public:
  // Starts an empty document with the font at `font_path` embedded.
  explicit PdfDocument(const std::string& font_path);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // Draws column c of line l with the left edge of its cell (c-1)/10 inch
  // from the page's left edge and the top of its cell (l-1)/6 inch from
  // the page's top.
  void AddPage(const LaidOutPage& page);
  int page_count() const { return pages_; }
  // The whole file as it stands (a document with no page gets one blank
  // page, so the file is always a valid PDF).
  std::string Bytes();

  // The font size at which one character advances exactly 0.1 inch.
  double font_size() const { return font_size_; }

  // ---- Pages of placed text (label sheets) ----
  // The embedded font's measures, as the PDF records them.
  const FontMetrics& metrics() const { return metrics_; }
  // Draws each text at its point and size, and each outline as a thin
  // grey rectangle.
  void AddPage(const PlacedPage& page);

 private:
  void Check(const char* what);
  void* doc_ = nullptr;   // HPDF_Doc
  void* font_ = nullptr;  // HPDF_Font
  double font_size_ = 0;
  double baseline_ = 0;  // from the top of a line's cell, in points
  FontMetrics metrics_;
  int pages_ = 0;
  // The library's first error since the last Check (its callback notes it).
  struct Fault {
    unsigned long error = 0, detail = 0;
  } fault_;
};

}  // namespace qs
