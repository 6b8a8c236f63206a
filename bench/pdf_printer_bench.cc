// A label run of 10,000 labels, three across on sheets of thirty (half an
// inch of top margin, ten rows of six lines, a form feed a sheet), written
// line by line through the Printer as the print run writes it: once to the
// PDF destination and once to a plain-text file in the same iteration. The
// time is the PDF's; counters: "plain_ms" the text file's time, "x_plain"
// the ratio, "pages", and the PDF's and the text's bytes per page.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/pdf_printer.h"
#include "platform/printer_destinations.h"

namespace qs {
namespace {

constexpr int kLabels = 10000;

std::vector<std::string> SheetRunLines() {
  std::vector<std::string> lines;
  const std::string blank = std::string(10, ' ') + "\r\n";
  for (int first = 0; first < kLabels; first += 3) {
    if (first % 30 == 0) lines.insert(lines.end(), 3, blank);
    for (int l = 0; l < 6; ++l) {
      std::string line;
      for (int k = first; k < std::min(kLabels, first + 3); ++k) {
        std::string text;
        if (l == 0) text = "Mr. Label Holder " + std::to_string(k + 1);
        if (l == 1) text = std::to_string(1000 + k) + " Elm Street, Apt 4";
        if (l == 2) text = "Springfield IL 6" + std::to_string(2000 + k % 8000);
        line.resize(30 * (k - first), ' ');
        line += text;
      }
      lines.push_back(line.empty() ? blank : line + "\r\n");
    }
    if ((first + 3) % 30 == 0 || first + 3 >= kLabels) lines.push_back("\f");
  }
  return lines;
}

double TimeRun(Printer& p, const std::vector<std::string>& lines) {
  const auto t0 = std::chrono::steady_clock::now();
  for (const auto& l : lines) p.Write(l);
  p.EndJob();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_LabelRunToPdfBesidePlainText(benchmark::State& state) {
  char tmpl[] = "/tmp/quillstone-bench-pdf-XXXXXX";
  const std::string dir = ::mkdtemp(tmpl);
  const auto lines = SheetRunLines();
  double plain_s = 0, pdf_s = 0, pdf_bytes = 0, text_bytes = 0;
  for (auto _ : state) {
    FilePrinter text(dir + "/run.txt");
    plain_s += TimeRun(text, lines);
    PdfPrinter pdf(dir + "/run.pdf", kLetterPaper);
    const double s = TimeRun(pdf, lines);
    pdf_s += s;
    state.SetIterationTime(s);
    pdf_bytes = static_cast<double>(std::filesystem::file_size(dir + "/run.pdf"));
    text_bytes = static_cast<double>(std::filesystem::file_size(dir + "/run.txt"));
    std::filesystem::remove(dir + "/run.pdf");
    std::filesystem::remove(dir + "/run.txt");
  }
  const double pages = (kLabels + 29) / 30;
  const double plain_ms = 1000 * plain_s / static_cast<double>(state.iterations());
  state.counters["plain_ms"] = plain_ms;
  state.counters["x_plain"] = plain_s > 0 ? pdf_s / plain_s : 0;
  state.counters["pages"] = pages;
  state.counters["pdf_bytes/page"] = pdf_bytes / pages;
  state.counters["text_bytes/page"] = text_bytes / pages;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LabelRunToPdfBesidePlainText)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qs

BENCHMARK_MAIN();
