// A label run three across on sheets of thirty (half an inch of top margin,
// ten rows of six lines, a form feed a sheet), written through the Printer
// in pieces of 32 KB as the print run holds its rows before it writes them:
// once to the PDF destination and once to a plain-text file in the same
// iteration, for 10,000 and 100,000 labels. The time is the PDF's; the
// baseline is the text file's, and the counters give it ("plain_ms"), the
// ratio ("x_plain"), the pages, and the PDF's and the text's bytes per
// page. The text file takes its pieces as they are, so the ratio is what
// the PDF destination costs over the bare writes; the whole print run's
// ratio is pdf_print_run_bench's.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "platform/pdf_printer.h"
#include "platform/printer_destinations.h"

namespace qs {
namespace {

constexpr size_t kPieceBytes = 32 * 1024;

std::string SheetRun(int labels) {
  std::string run;
  const std::string blank = std::string(10, ' ') + "\r\n";
  for (int first = 0; first < labels; first += 3) {
    if (first % 30 == 0)
      for (int i = 0; i < 3; ++i) run += blank;
    for (int l = 0; l < 6; ++l) {
      std::string line;
      for (int k = first; k < std::min(labels, first + 3); ++k) {
        std::string text;
        if (l == 0) text = "Mr. Label Holder " + std::to_string(k + 1);
        if (l == 1) text = std::to_string(1000 + k) + " Elm Street, Apt 4";
        if (l == 2) text = "Springfield IL 6" + std::to_string(2000 + k % 8000);
        line.resize(30 * static_cast<size_t>(k - first), ' ');
        line += text;
      }
      run += line.empty() ? blank : line + "\r\n";
    }
    if ((first + 3) % 30 == 0 || first + 3 >= labels) run += "\f";
  }
  return run;
}

double TimeRun(Printer& p, const std::string& run) {
  const auto t0 = std::chrono::steady_clock::now();
  for (size_t at = 0; at < run.size(); at += kPieceBytes)
    p.Write(std::string_view(run).substr(at, kPieceBytes));
  p.EndJob();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_LabelRunToPdfBesidePlainText(benchmark::State& state) {
  const int labels = static_cast<int>(state.range(0));
  char tmpl[] = "/tmp/quillstone-bench-pdf-XXXXXX";
  const std::string dir = ::mkdtemp(tmpl);
  const std::string run = SheetRun(labels);
  double plain_s = 0, pdf_s = 0, pdf_bytes = 0, text_bytes = 0;
  for (auto _ : state) {
    FilePrinter text(dir + "/run.txt");
    plain_s += TimeRun(text, run);
    PdfPrinter pdf(dir + "/run.pdf", kLetterPaper);
    const double s = TimeRun(pdf, run);
    pdf_s += s;
    state.SetIterationTime(s);
    pdf_bytes = static_cast<double>(std::filesystem::file_size(dir + "/run.pdf"));
    text_bytes = static_cast<double>(std::filesystem::file_size(dir + "/run.txt"));
    std::filesystem::remove(dir + "/run.pdf");
    std::filesystem::remove(dir + "/run.txt");
  }
  const double pages = (labels + 29) / 30;
  state.counters["plain_ms"] = 1000 * plain_s / static_cast<double>(state.iterations());
  state.counters["x_plain"] = plain_s > 0 ? pdf_s / plain_s : 0;
  state.counters["pages"] = pages;
  state.counters["pdf_bytes/page"] = pdf_bytes / pages;
  state.counters["text_bytes/page"] = text_bytes / pages;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LabelRunToPdfBesidePlainText)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qs

BENCHMARK_MAIN();
