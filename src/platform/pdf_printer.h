// The PDF destination: each print run (the bytes from the first Write to
// EndJob) becomes one complete PDF file, its text at true scale (10
// characters and 6 lines an inch from the top-left corner of the paper) in
// an embedded monospaced font, each code page 437 byte drawn as its glyph.
// The file appears under the first free name of the series "labels.pdf",
// "labels-2.pdf" ... only when the run ends (an AtomicFile), so no earlier
// run is overwritten and no viewer sees half a file; the temporary file of
// a run whose program died is removed by the next run to that name.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/pdf_document.h"
#include "platform/pdf_page_layout.h"
#include "platform/printer.h"

namespace qs {

// True for a printer destination that names a PDF file (ends in ".pdf" in
// any case).
bool IsPdfPrinterPath(std::string_view destination);

class PdfPrinter : public Printer {
 public:
  PdfPrinter(std::string path, PaperSize paper,
             std::vector<std::string> font_paths = DefaultPdfFontPaths(),
             FileSystem& fs = RealFileSystem());
  // A run still open (the program ending part-way) is finished as a file
  // of what was printed; when that cannot be done nothing is left behind.
  ~PdfPrinter() override;
  // The first Write of a run finds the font and makes the temporary file;
  // when either fails it throws before taking any byte, so the retry of the
  // same bytes starts the run afresh.
  void Write(std::string_view bytes) override;
  // Completes the last page and publishes the file. When that fails the
  // run is kept, and EndJob can be called again.
  void EndJob() override;

  // The name the last completed run was given ("" before the first).
  const std::string& last_file() const { return last_file_; }

 private:
  void Start();
  std::string path_;
  PaperSize paper_;
  std::vector<std::string> font_paths_;
  std::unique_ptr<PdfDocument> doc_;  // present while a run is open
  std::unique_ptr<PageComposer> pages_;
  FileSystem& fs_;
  std::unique_ptr<AtomicFile> file_;  // present while a run is open
  std::string last_file_;
};

}  // namespace qs
