/*
 * Picks one Printer from the environment's settings, by the first form the destination matches,
 * and gives tests one that gathers bytes in memory and fails on demand.
 */
#include "platform/printer.h"

#include <signal.h>

#include <cstdlib>

#include "platform/io_error.h"
#include "platform/pdf_printer.h"
#include "platform/printer_destinations.h"

namespace qs {

void MemoryPrinter::Write(std::string_view bytes) {
  // A failing call uses up one count and takes no bytes: with fail_times 2, two calls throw and
  // the third appends.
  if (fail_times > 0) {
    --fail_times;
    throw IoError(fail_code, "printer: failure made by the test");
  }
  output.append(bytes);
}

std::unique_ptr<Printer> MakePrinterFromEnvironment() {
  // A destination that goes away (a spooler, a pipe) must be an error the
  // trap can show, not the end of the program.
  ::signal(SIGPIPE, SIG_IGN);
  const char* v = std::getenv("QUILLSTONE_PRINTER");
  if (v == nullptr || *v == '\0') return std::make_unique<FilePrinter>("PRINTER.TXT");
  std::string_view value(v);
  const char* paper = std::getenv("QUILLSTONE_PAPER");
  const PaperSize size = PaperNamed(paper == nullptr ? "" : paper);
  const char* sheet = std::getenv("QUILLSTONE_SHEET");
  // Both command forms are tested before the file name, since "|lp out.pdf" also ends in .pdf.
  if (std::vector<std::string> argv = PdfSpoolCommand(value); !argv.empty()) {
    auto pdf = PdfPrinter::ToSpool(std::move(argv), size);
    pdf->set_sheet_name(sheet == nullptr ? "" : sheet);
    return pdf;
  }
  // A bar with no words after it still makes a printer; its first non-empty Write throws.
  if (value.front() == '|')
    return std::make_unique<SpoolPrinter>(SplitSpoolCommand(value.substr(1)));
  if (IsPdfPrinterPath(value)) {
    auto pdf = std::make_unique<PdfPrinter>(std::string(value), size);
    pdf->set_sheet_name(sheet == nullptr ? "" : sheet);
    return pdf;
  }
  return std::make_unique<FilePrinter>(std::string(value));
}

}  // namespace qs
