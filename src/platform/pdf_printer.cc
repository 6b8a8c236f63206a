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

PdfPrinter::PdfPrinter(std::string path, PaperSize paper, std::vector<std::string> font_paths)
    : path_(std::move(path)), paper_(paper), font_paths_(std::move(font_paths)), file_(path_) {}

PdfPrinter::~PdfPrinter() {
  try {
    EndJob();
  } catch (...) {
    // Nothing can be reported any more; FreshFile removes its temporary.
  }
}

void PdfPrinter::Start() {
  const std::string font = FindPdfFont(font_paths_);
  file_.Reserve();
  try {
    doc_ = std::make_unique<PdfDocument>(font,
                                         [this](std::string_view bytes) { file_.Append(bytes); });
  } catch (...) {
    file_.Discard();
    throw;
  }
  pages_ = std::make_unique<PageComposer>(paper_);
}

void PdfPrinter::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  if (!doc_) Start();
  pages_->Feed(taken_.Remaining(bytes));
  pages_->TakePages(laid_);
  for (const auto& page : laid_) doc_->AddPage(page);
  // The document writes itself out in pieces; it holds more than a piece
  // only when a piece could not be written, or this Write made many pages.
  if (doc_->buffered() >= PdfWriter::kFlushBytes) {
    try {
      doc_->Flush();
    } catch (const IoError&) {
      taken_.Failed(bytes, bytes.size());
      throw;
    }
  }
  taken_.Clear();
}

void PdfPrinter::EndJob() {
  if (!doc_) return;
  pages_->Finish();
  pages_->TakePages(laid_);
  for (const auto& page : laid_) doc_->AddPage(page);
  doc_->Finish();
  doc_->Flush();
  last_file_ = file_.Publish();
  doc_.reset();
  pages_.reset();
  laid_.clear();
  taken_.Clear();
}

}  // namespace qs
