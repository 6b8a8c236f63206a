// The label print run of all labels of a 10,000- and of a 100,000-label
// file on a 3-across form, through the printing program's real print run:
// once to the PDF destination and once to a plain-text printer file in the
// same iteration. The time is the PDF run's; the baseline is the text
// run's, and the counters give it ("plain_ms"), the ratio ("x_plain",
// target at most 3), "pages" the PDF's pages (from qpdf, 0 without it), and
// the PDF's and the text's bytes per page.
//
// The same for the laser sheet form of thirty (form 10), whose labels the
// PDF places each on its label of the 5160 sheet: "pdf_ms/page" and
// "plain_ms/page" the time per sheet of each run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_support.h"
#include "console/system.h"
#include "platform/pdf_printer.h"
#include "platform/printer_destinations.h"
#include "platform/scripted_terminal.h"
#include "printing/form_description.h"
#include "printing/label_source.h"
#include "printing/print_run.h"

namespace qs {
namespace {

// One System of the printing program on a printer, on the label file
// `shared` names. One program at a time has a label file open, so each
// opens it for its run only.
struct PrintingOn {
  PrintingOn(Printer& printer, const SharedState& shared, int form = 3,
             const std::string& description = ThreeAcrossForm())
      : sys(term, printer, kPrintingWorkBufferBytes, TrapKind::kPrinting), prog(sys) {
    sys.shared = shared;
    prog.settings.FormNumber = static_cast<int16_t>(form);
    prog.FormDescription = description;
  }
  // All labels once; the seconds the run took (the open and close left out).
  double PrintAll() {
    sys.labels.Open(sys.file().LabelFileName);
    term.Keys({"1", "\r", "\r", "\r"});
    const auto t0 = std::chrono::steady_clock::now();
    PrintLabels(prog, kAllScope);
    const auto t1 = std::chrono::steady_clock::now();
    sys.labels.Close();
    return std::chrono::duration<double>(t1 - t0).count();
  }
  ScriptedTerminal term;
  System sys;
  PrintProgram prog;
};

struct Runs {
  explicit Runs(int labels)
      : drive("/tmp/qs-pdf-run-bench-XXXXXX"),
        text_path(drive.dir + "/printer.prn"),
        pdf_path(drive.dir + "/labels.pdf"),
        text(text_path),
        pdf(pdf_path, kLetterPaper) {
    ScriptedTerminal term;
    MemoryPrinter none;
    System maker(term, none, kPrintingWorkBufferBytes, TrapKind::kPrinting);
    WriteLargeLabelFile(maker, "B:PRINT.LKF", labels, 0, PrintBenchLabel);
    shared = maker.shared;
    maker.CloseAll();
  }
  BenchDrive drive;
  std::string text_path, pdf_path;
  FilePrinter text;
  PdfPrinter pdf;
  SharedState shared;
};

int PdfPages(const std::string& path) {
  FILE* p = ::popen(("qpdf --show-npages '" + path + "' 2>/dev/null").c_str(), "r");
  if (p == nullptr) return 0;
  int n = 0;
  if (std::fscanf(p, "%d", &n) != 1) n = 0;
  ::pclose(p);
  return n;
}

// Each iteration prints the run to plain text, then to PDF, from a file
// removed first; the PDF run is the iteration's time. False (the row
// skipped) when the PDF run left no file under its name.
bool TimeBoth(benchmark::State& state, const Runs& r, PrintingOn& to_text, PrintingOn& to_pdf,
              double* plain_s, double* pdf_s) {
  for (auto _ : state) {
    std::filesystem::remove(r.text_path);
    *plain_s += to_text.PrintAll();
    std::filesystem::remove(r.pdf_path);
    const double s = to_pdf.PrintAll();
    *pdf_s += s;
    state.SetIterationTime(s);
  }
  if (r.pdf.last_file() != r.pdf_path) {
    state.SkipWithError("the PDF run left no file under its name");
    return false;
  }
  return true;
}

void BM_PrintRunToPdfBesidePlainText(benchmark::State& state) {
  Runs r(static_cast<int>(state.range(0)));
  PrintingOn to_text(r.text, r.shared);
  PrintingOn to_pdf(r.pdf, r.shared);
  double plain_s = 0, pdf_s = 0;
  if (!TimeBoth(state, r, to_text, to_pdf, &plain_s, &pdf_s)) return;
  const double pages = PdfPages(r.pdf_path);
  const auto pdf_bytes = static_cast<double>(std::filesystem::file_size(r.pdf_path));
  const auto text_bytes = static_cast<double>(std::filesystem::file_size(r.text_path));
  state.counters["plain_ms"] = 1000 * plain_s / static_cast<double>(state.iterations());
  state.counters["x_plain"] = plain_s > 0 ? pdf_s / plain_s : 0;
  state.counters["pages"] = pages;
  state.counters["pdf_bytes/page"] = pages > 0 ? pdf_bytes / pages : 0;
  state.counters["text_bytes/page"] = pages > 0 ? text_bytes / pages : 0;
  state.counters["pdf_MB"] = pdf_bytes / 1e6;
}
BENCHMARK(BM_PrintRunToPdfBesidePlainText)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// Form 10 as the help file's form table has it: 3 across, 10 rows a sheet.
std::string SheetOf30Form() {
  std::string d = "SHEET OF 30 BENCH FORM";
  d.resize(kFormNameLength, ' ');
  return d + " 5 3 4 3 3 0 0 0 0 4 110";
}

void BM_SheetOf30RunToPdfBesidePlainText(benchmark::State& state) {
  Runs r(10000);
  PrintingOn to_text(r.text, r.shared, 10, SheetOf30Form());
  PrintingOn to_pdf(r.pdf, r.shared, 10, SheetOf30Form());
  double plain_s = 0, pdf_s = 0;
  if (!TimeBoth(state, r, to_text, to_pdf, &plain_s, &pdf_s)) return;
  const double pages = PdfPages(r.pdf_path);
  // The plain text's sheets: one form feed ends each.
  double sheets = 0;
  {
    FILE* f = std::fopen(r.text_path.c_str(), "rb");
    for (int c; f != nullptr && (c = std::fgetc(f)) != EOF;) sheets += c == '\f';
    if (f != nullptr) std::fclose(f);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["pages"] = pages;
  state.counters["plain_sheets"] = sheets;
  state.counters["pdf_ms/page"] = pages > 0 ? 1000 * pdf_s / n / pages : 0;
  state.counters["plain_ms/page"] = sheets > 0 ? 1000 * plain_s / n / sheets : 0;
  state.counters["x_plain"] = plain_s > 0 ? pdf_s / plain_s : 0;
  state.counters["pdf_bytes/page"] =
      pages > 0 ? static_cast<double>(std::filesystem::file_size(r.pdf_path)) / pages : 0;
}
BENCHMARK(BM_SheetOf30RunToPdfBesidePlainText)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
}  // namespace qs

BENCHMARK_MAIN();
