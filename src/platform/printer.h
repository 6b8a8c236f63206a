// Printer output: plain bytes in order. Where they go is named by the
// environment variable QUILLSTONE_PRINTER: unset, appended to PRINTER.TXT in
// the current directory; "|command args" a spool command started with an
// argument vector (never a shell), one job per print run; a path ending in
// ".pdf" one new PDF file per print run, and "pdf|command args" one PDF
// document per print run to that spool command (platform/pdf_printer.h,
// paper from QUILLSTONE_PAPER: "a4" or US Letter, label stock from
// QUILLSTONE_SHEET); anything else a file or device path appended to. Failures throw IoError 24 (not ready) or
// 25 (device fault).
#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace qs {

class LabelSheets;

class Printer {
 public:
  virtual ~Printer() = default;
  // Sends bytes; throws IoError 24/25 when the destination cannot take them.
  virtual void Write(std::string_view bytes) = 0;
  // Ends the current print run (a spool job is handed to the spooler).
  virtual void EndJob() {}
  // A destination that draws its own pages offers label sheets and keeps
  // units whole (platform/label_sheets.h); none for plain text.
  virtual LabelSheets* label_sheets() { return nullptr; }
};

// Collects output in memory; tests can make it fail.
class MemoryPrinter : public Printer {
 public:
  void Write(std::string_view bytes) override;
  void EndJob() override { ++jobs; }
  std::string output;
  int jobs = 0;
  int fail_code = 0;   // nonzero: the next writes throw IoError(fail_code)
  int fail_times = 0;  // how many writes fail before it works again
};

// The printer named by QUILLSTONE_PRINTER (see above).
std::unique_ptr<Printer> MakePrinterFromEnvironment();

}  // namespace qs
