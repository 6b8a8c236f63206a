// The PDF destination: each print run (the bytes from the first Write to
// EndJob) becomes one complete PDF document, its text at true scale (10
// characters and 6 lines an inch, starting 1/4 inch in from the paper's
// top-left corner, so no character is closer than that to an edge) in an
// embedded monospaced font, each code page 437 byte drawn as its glyph.
// A run may instead place labels on a sheet of label stock
// (label_sheets.h), each at its own label's place.
//
// The document goes to a file or to a spool command. A file's pages are
// written to a temporary file as they are completed, so a run of any
// length takes the memory of a few pages; it appears under the first free
// name of the series "labels.pdf", "labels-2.pdf" ... only when the run
// ends (an AtomicFile), so no earlier run is overwritten and no viewer sees
// half a file; the temporary file of a run whose program died is removed by
// the next run to that name. A spool command ("pdf|lp -d QUEUE") gets the
// whole document on its standard input when the run ends, kept until then
// in a temporary file as the pages are completed; one that fails gets it
// whole again when EndJob is called again.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/label_sheet_layout.h"
#include "platform/label_sheets.h"
#include "platform/pdf_document.h"
#include "platform/pdf_page_layout.h"
#include "platform/printer.h"
#include "platform/printer_destinations.h"
#include "platform/side_thread.h"

namespace qs {

// True for a printer destination that names a PDF file (ends in ".pdf" in
// any case).
bool IsPdfPrinterPath(std::string_view destination);

// The spool command of a destination "pdf|COMMAND ARGS" ("pdf" in any
// case); none (empty) for any other destination.
std::vector<std::string> PdfSpoolCommand(std::string_view destination);

// Plain text starts this far in from every edge of the paper.
constexpr double kPdfPaperMargin = 0.25;  // inches

class PdfPrinter : public Printer, public LabelSheets {
 public:
  // A document a run, published as a file under the series of `path`.
  PdfPrinter(std::string path, PaperSize paper,
             std::vector<std::string> font_paths = DefaultPdfFontPaths(),
             FileSystem& fs = RealFileSystem());
  // A document a run, sent to the spool command `argv` (started without a
  // shell, as the text spool destination is).
  static std::unique_ptr<PdfPrinter> ToSpool(std::vector<std::string> argv, PaperSize paper);
  // A run still open (the program ending part-way) is finished as a file
  // of what was printed; when that cannot be done nothing is left behind.
  ~PdfPrinter() override;
  // The first Write of a run finds the font and makes the temporary file;
  // when either fails it throws before taking any byte, so the retry of the
  // same bytes starts the run afresh. The bytes are laid out and drawn on
  // threads of the printer's own while the run goes on (on a machine of
  // four cores or more). When the pages of earlier bytes could not be
  // written out (a full disk), a Write throws before taking any byte, and
  // its retry writes them out first.
  void Write(std::string_view bytes) override;
  // Completes the last page and publishes the document. When that fails
  // the run is kept, and EndJob can be called again.
  void EndJob() override;
  LabelSheets* label_sheets() override { return this; }

  // The stock QUILLSTONE_SHEET names (set by the printer's maker).
  void set_sheet_name(std::string name) { sheet_name_ = std::move(name); }
  const std::string& sheet_name() const override { return sheet_name_; }
  bool a4_paper() const override;
  void BeginLabels(const LabelStock& stock, int columns, int lines, bool outlines) override;
  void PutLabel(const std::vector<std::string>& lines) override;
  int LinesPerPage(int columns) const override;

  // The name the last completed run was given ("" before the first, and
  // for a spool command).
  const std::string& last_file() const { return last_file_; }

 private:
  void Start();
  // Lays out `bytes` and draws them, or has them drawn (on the side thread
  // where the machine has the cores for it).
  void Compose(std::string_view bytes);
  // Waits for the side thread's work; throws what it threw.
  void Settle();
  void DrawSheets();
  void Publish();
  std::string path_;
  PaperSize paper_;
  std::vector<std::string> font_paths_;
  std::string sheet_name_;
  // Made with the first run and kept for the next ones.
  std::unique_ptr<PdfPageCompressor> compressor_;
  std::unique_ptr<PdfDocument> doc_;  // present while a run is open
  std::unique_ptr<PageComposer> pages_;
  std::vector<LaidOutPage> laid_;               // pages drawn before, their room kept for the next
  std::unique_ptr<LabelSheetComposer> sheets_;  // when the run places labels
  PageComposer grid_;                           // the page sizes, for LinesPerPage
  FileSystem& fs_;
  std::unique_ptr<AtomicFile> file_;     // the file being made, when not spooled
  std::unique_ptr<SpoolPrinter> spool_;  // instead of the file
  bool to_publish_ = false;              // the run is complete, its document not yet taken
  std::string last_file_;
  std::string piece_;  // the bytes of the last Write, for the side thread
  // Made with the first run; last, so it ends before what it uses.
  std::unique_ptr<SideThread> composing_;
};

}  // namespace qs
