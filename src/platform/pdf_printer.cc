#include "platform/pdf_printer.h"

#include <cctype>

#include "platform/io_error.h"

namespace qs {

bool IsPdfPrinterPath(std::string_view d) {
  if (d.size() < 4) return false;
  const std::string_view ext = d.substr(d.size() - 4);
  return ext[0] == '.' && std::tolower(static_cast<unsigned char>(ext[1])) == 'p' &&
         std::tolower(static_cast<unsigned char>(ext[2])) == 'd' &&
         std::tolower(static_cast<unsigned char>(ext[3])) == 'f';
}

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

PdfPrinter::PdfPrinter(std::string path, PaperSize paper, std::vector<std::string> font_paths,
                       FileSystem& fs)
    : path_(std::move(path)), paper_(paper), font_paths_(std::move(font_paths)), fs_(fs) {}

PdfPrinter::~PdfPrinter() {
  try {
    EndJob();
  } catch (...) {
    // Nothing can be reported any more; the AtomicFile removes its temporary.
  }
}

void PdfPrinter::Start() {
  const std::string font = FindPdfFont(font_paths_);
  try {
    file_ = std::make_unique<AtomicFile>(fs_, path_);
  } catch (const IoError& e) {
    FailAsPrinter(e);
  }
  try {
    doc_ = std::make_unique<PdfDocument>(font);
  } catch (...) {
    file_.reset();
    throw;
  }
  pages_ = std::make_unique<PageComposer>(paper_);
}

void PdfPrinter::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  if (!doc_) Start();
  pages_->Feed(bytes);
  for (const auto& page : pages_->TakePages()) doc_->AddPage(page);
}

void PdfPrinter::EndJob() {
  if (!doc_) return;
  pages_->Finish();
  for (const auto& page : pages_->TakePages()) doc_->AddPage(page);
  try {
    // A failed publish leaves no temporary: the retry makes a new one.
    if (!file_) file_ = std::make_unique<AtomicFile>(fs_, path_);
    file_->Write(doc_->Bytes());
    last_file_ = file_->Commit(Placing::kFirstFreeInSeries);
  } catch (const IoError& e) {
    file_.reset();
    FailAsPrinter(e);
  }
  file_.reset();
  doc_.reset();
  pages_.reset();
}

}  // namespace qs
