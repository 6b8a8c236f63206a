#include "platform/pdf_printer.h"

#include "platform/ascii_case.h"
#include "platform/io_error.h"
#include "platform/printer_destinations.h"

namespace qs {
namespace {

// A file failure as the printer failure the program shows (24 for what the
// user can put right, 25 for the rest), keeping the system's reason.
[[noreturn]] void FailAsPrinter(const IoError& e) {
  const bool can_be_put_right = e.code == err::kFileNotFound || e.code == err::kPathNotFound ||
                                e.code == err::kDiskFull || e.code == err::kWriteProtected ||
                                e.code == err::kDriveNotReady;
  throw IoError(can_be_put_right ? err::kPrinterTimeout : err::kDeviceFault,
                std::string("printer: ") + e.what());
}

}  // namespace

bool IsPdfPrinterPath(std::string_view d) {
  return d.size() >= 4 && SameIgnoringCase(d.substr(d.size() - 4), ".pdf");
}

std::vector<std::string> PdfSpoolCommand(std::string_view d) {
  if (d.size() < 4 || d[3] != '|' || !SameIgnoringCase(d.substr(0, 3), "pdf")) return {};
  return SplitSpoolCommand(d.substr(4));
}

PdfPrinter::PdfPrinter(std::string path, PaperSize paper, std::vector<std::string> font_paths,
                       FileSystem& fs)
    : path_(std::move(path)),
      paper_(paper),
      font_paths_(std::move(font_paths)),
      grid_(paper, kPdfPaperMargin),
      fs_(fs) {}

std::unique_ptr<PdfPrinter> PdfPrinter::ToSpool(std::vector<std::string> argv, PaperSize paper) {
  auto p = std::make_unique<PdfPrinter>("", paper);
  p->spool_ = std::make_unique<SpoolPrinter>(std::move(argv));
  return p;
}

PdfPrinter::~PdfPrinter() {
  try {
    EndJob();
  } catch (...) {
    // Nothing can be reported any more; the AtomicFile removes its temporary.
  }
}

void PdfPrinter::Start() {
  const std::string font = FindPdfFont(font_paths_);
  // The temporary file now, so a directory that cannot take it is found
  // before anything is printed.
  if (!spool_ && !file_) {
    try {
      file_ = std::make_unique<AtomicFile>(fs_, path_);
    } catch (const IoError& e) {
      FailAsPrinter(e);
    }
    // A failed rename at the end must not lose a run of any length.
    file_->KeepOnFailedCommit();
  }
  try {
    // A file takes the pages as they are done; a spool command's job keeps
    // them (in a temporary file) and the command gets the whole document
    // when the run ends. A failed write took no byte: the writer gives the
    // same bytes again at its next flush.
    PdfWriter::Sink sink = [this](std::string_view bytes) {
      try {
        file_->Write(bytes);
      } catch (const IoError& e) {
        FailAsPrinter(e);
      }
    };
    if (spool_) sink = [this](std::string_view bytes) { spool_->Hold(bytes); };
    if (!compressor_) compressor_ = std::make_unique<PdfPageCompressor>();
    doc_ = std::make_unique<PdfDocument>(font, std::move(sink), compressor_.get());
  } catch (...) {
    file_.reset();
    throw;
  }
  pages_ = std::make_unique<PageComposer>(paper_, kPdfPaperMargin);
}

void PdfPrinter::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  if (!doc_) Start();
  Settle();
  // Pages that could not be written out (a full disk) go out before any
  // more bytes are taken, so a failed Write takes nothing and its retry
  // starts again with its first byte.
  if (doc_->buffered() >= PdfWriter::kFlushBytes) doc_->Flush();
  if (!compressor_->draws()) {
    // Too few cores to lay out pages beside the run.
    Compose(bytes);
    return;
  }
  // The bytes are laid out while the run makes the next ones.
  piece_.assign(bytes);
  if (!composing_) composing_ = std::make_unique<SideThread>();
  composing_->Start([this] { Compose(piece_); });
}

void PdfPrinter::Compose(std::string_view bytes) {
  pages_->Feed(bytes);
  pages_->TakePages(laid_);
  // The document writes itself out in whole pieces as pages are added; a
  // piece that could not be written stays in it (Write flushes it).
  for (auto& page : laid_) doc_->AddPage(page);
}

void PdfPrinter::Settle() {
  if (composing_) composing_->Wait();
}

bool PdfPrinter::a4_paper() const {
  return paper_.width_in == kA4Paper.width_in && paper_.height_in == kA4Paper.height_in;
}

void PdfPrinter::BeginLabels(const LabelStock& stock, int columns, int lines, bool outlines) {
  if (!doc_) Start();
  Settle();
  // Plain text already printed in the run keeps its place before the labels.
  pages_->Finish();
  pages_->TakePages(laid_);
  for (auto& page : laid_) doc_->AddPage(page);
  DrawSheets();
  sheets_ = std::make_unique<LabelSheetComposer>(stock, doc_->metrics(), columns, lines, outlines);
}

void PdfPrinter::PutLabel(const std::vector<std::string>& lines) {
  if (!sheets_) return;
  Settle();
  sheets_->Put(lines);
  for (const auto& page : sheets_->TakePages()) doc_->AddPage(page);
}

void PdfPrinter::DrawSheets() {
  if (!sheets_) return;
  sheets_->Finish();
  for (const auto& page : sheets_->TakePages()) doc_->AddPage(page);
  sheets_.reset();
}

int PdfPrinter::LinesPerPage(int columns) const {
  return grid_.LinesFor(static_cast<size_t>(std::max(columns, 0)));
}

void PdfPrinter::EndJob() {
  if (doc_) {
    Settle();
    pages_->Finish();
    pages_->TakePages(laid_);
    for (auto& page : laid_) doc_->AddPage(page);
    DrawSheets();
    doc_->Finish();
    doc_->Flush();
    doc_.reset();
    pages_.reset();
    laid_.clear();
    to_publish_ = true;
  }
  if (to_publish_) Publish();
}

void PdfPrinter::Publish() {
  if (!spool_) {
    try {
      last_file_ = file_->Commit(Placing::kFirstFreeInSeries);
    } catch (const IoError& e) {
      // The file is kept: EndJob again tries the commit again.
      FailAsPrinter(e);
    }
    file_.reset();
  } else {
    // The job keeps the whole document until a spooler has taken it and
    // succeeded: a retry ends the job again, which sends it whole to a new
    // one.
    spool_->EndJob();
  }
  to_publish_ = false;
}

}  // namespace qs
