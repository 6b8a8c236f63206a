// A PDF file written as it is made: each page's content stream and page
// object go out once the page is drawn and compressed (on threads of their
// own, while the next pages are laid out), and what stays in memory is a
// few pages, the file offset of each object (8 bytes an object) and which
// of the 256 code page 437 characters were used. When the document ends
// the font is embedded, cut down to glyphs that cover those characters,
// and the page tree, cross-reference table and trailer close the file.
//
// Cutting down the font takes about as long as drawing a few hundred
// pages, so it is done aside from the start, for the printable ASCII
// characters that labels are nearly always made of; a document that drew
// any other character gets a font cut down to exactly its characters at
// its end instead.
//
// Coordinates are in points from the bottom-left corner of the page; text
// is code page 437 bytes drawn in the one embedded font
// (platform/pdf_content_stream.h).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdf_content_stream.h"
#include "platform/pdf_deflate.h"
#include "platform/pdf_font.h"
#include "platform/pdf_page_compressor.h"

namespace qs {

class PdfWriter {
 public:
  // Receives the file's bytes in order. It may throw IoError; the bytes it
  // was given are then kept and given again by the next Flush.
  using Sink = std::function<void(std::string_view)>;
  // The writer gives the sink its bytes in whole pieces of this size, and
  // the rest at a Flush.
  static constexpr size_t kFlushBytes = 64 * 1024;

  // The header is written at once (into the buffer); `font` and
  // `compressor` must outlive the writer, which has the compressor's
  // places to itself while it lives.
  PdfWriter(const PdfFont& font, Sink sink, PdfPageCompressor& compressor);
  ~PdfWriter();
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;

  void BeginPage(double width_pt, double height_pt);
  // Draws `bytes` with the left end of their baseline at (x, y), at a size
  // of `size` points.
  void DrawText(double x, double y, double size, std::string_view bytes);
  // Outlines the rectangle with its lower-left corner at (x, y), w by h, in
  // a line a quarter point wide of grey `grey` (0 black to 1 white).
  void StrokeRect(double x, double y, double w, double h, double grey);
  // Ends the page: it is compressed, then written with its page object.
  void EndPage();
  // A page of lines that `drawing` draws, on the thread that compresses it
  // where the compressor draws pages (so the caller goes on with the next
  // pages meanwhile), else at once. The page's lines may be taken, and
  // `page` given those of a page drawn before (their room can be used
  // again). `drawing` must outlive the writer.
  void AddPageToDraw(const PdfLinesDrawing& drawing, LaidOutPage& page);
  // The font's codes, for drawings.
  const PdfTextCodes& codes() const { return codes_; }
  int page_count() const { return pages_; }

  // Writes the font, the page tree and the cross-reference table: the file
  // is complete once flushed. Pages cannot follow.
  void Finish();
  bool finished() const { return finished_; }

  // Bytes made but not yet given to the sink: below kFlushBytes unless
  // the sink failed.
  size_t buffered() const { return out_.size(); }
  // Gives the sink everything made so far; throws what the sink threw.
  void Flush();

 private:
  // Flushes once a piece is full. A sink's failure is not thrown here (the
  // page or the end of the file is made whole first): the bytes stay, and
  // the next Flush reports it.
  void FlushWhenFull();
  void StartObject(int number);
  // A stream object of `data` (compressed) with `dict`'s entries besides
  // its length and filter.
  void WriteStream(int number, std::string_view dict, std::string_view data);
  // Writes the pages that are compressed, in order; waits for the first
  // `at_least` of them.
  void WriteCompressedPages(size_t at_least);
  void WriteFont();

  // The font program cut down to some glyphs, and the font's streams
  // that do not depend on which characters were drawn, compressed.
  struct PreparedFont {
    std::vector<uint16_t> gids;  // sorted, each once
    PdfFontSubset subset;
    std::string program;     // subset.program, compressed
    std::string to_unicode;  // the map from codes to characters, compressed
  };
  PreparedFont Prepare(std::vector<uint16_t> gids) const;

  const PdfFont& font_;
  Sink sink_;
  std::string out_;                // bytes not yet given to the sink
  uint64_t flushed_ = 0;           // bytes given to the sink
  std::vector<uint64_t> offsets_;  // by object number (0 unused)
  PdfPageCompressor& compressor_;
  PreparedFont likely_;  // made aside for the printable ASCII characters
  bool likely_ready_ = false;
  const PdfTextCodes codes_;
  std::string content_;                   // the page being drawn here
  std::optional<PdfContentStream> page_;  // drawing it, between BeginPage and EndPage
  double page_width_ = 0, page_height_ = 0;
  PdfCharacters drawn_;    // the characters drawn on the pages written
  int pages_ = 0;          // ended
  int written_pages_ = 0;  // of those, written
  bool finished_ = false;
};

}  // namespace qs
