// One PDF file being made: pages of code page 437 text drawn at true scale
// in an embedded monospaced TrueType font, written out page by page
// (platform/pdf_writer.h), so a document of any length takes the memory of
// a few pages. Failures throw IoError 25 (a printer device fault) with a
// message that says why.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/pdf_font.h"
#include "platform/pdf_page_layout.h"
#include "platform/pdf_writer.h"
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
  // Starts a document with the font at `font_path` embedded; its bytes go
  // to `sink` (see PdfWriter::Sink) as its pages are finished. Its pages
  // are compressed by `compressor`, which must outlive it; none: by one of
  // its own.
  PdfDocument(const std::string& font_path, PdfWriter::Sink sink,
              PdfPageCompressor* compressor = nullptr);

  // Draws column c of line l with the left edge of its cell (c-1)/10 inch
  // from the page's left edge and the top of its cell (l-1)/6 inch from
  // the page's top. The page is drawn on the thread that compresses it;
  // its lines are taken, and `page` is given those of a page drawn before
  // (their room can be used again).
  void AddPage(LaidOutPage& page);
  void AddPage(const LaidOutPage& page);
  int page_count() const { return writer_.page_count(); }
  // Ends the file (a document with no page gets one blank page, so the
  // file is always a valid PDF). Made again after a failure, it only ends
  // it once.
  void Finish();
  // Bytes not yet given to the sink, and giving them (see PdfWriter).
  size_t buffered() const { return writer_.buffered(); }
  void Flush() { writer_.Flush(); }

  // The font size at which one character advances exactly 0.1 inch.
  double font_size() const { return font_size_; }

  // ---- Pages of placed text (label sheets) ----
  // The embedded font's measures, as the PDF records them.
  const FontMetrics& metrics() const { return metrics_; }
  // Draws each text at its point and size, and each outline as a thin
  // grey rectangle.
  void AddPage(const PlacedPage& page);
  // The page drawing underneath, for pages drawn other than as lines of
  // printer text.
  PdfWriter& writer() { return writer_; }

 private:
  // Draws a page of printer text: each line from its first printed
  // character to its last.
  struct LinesDrawing : PdfLinesDrawing {
    void Draw(const LaidOutPage& page, std::string& content, PdfCharacters& drawn) const override;
    const PdfTextCodes* codes = nullptr;
    double font_size = 0, baseline = 0;
  };

  std::unique_ptr<PdfPageCompressor> own_compressor_;
  PdfFont font_;
  LinesDrawing lines_;  // before the writer, which waits for the pages that use it
  PdfWriter writer_;
  double font_size_ = 0;
  double baseline_ = 0;  // from the top of a line's cell, in points
  FontMetrics metrics_;
};

}  // namespace qs
