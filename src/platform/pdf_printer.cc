#include "platform/pdf_printer.h"

#include <cctype>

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
    doc_ = std::make_unique<PdfDocument>(font);
  } catch (...) {
    file_.Discard();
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
  last_file_ = file_.Publish(doc_->Bytes());
  doc_.reset();
  pages_.reset();
}

}  // namespace qs
