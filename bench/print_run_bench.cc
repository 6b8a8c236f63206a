// Printing all labels of a 100,000-label file on a 3-across form to a
// printer file, against a baseline measured in the same run: `cat` writing
// the same bytes from one file to another (target: the print run within 5x
// of it). The counter max_rss_kb is the process's peak resident size.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "console/system.h"
#include "platform/printer_destinations.h"
#include "platform/scripted_terminal.h"
#include "printing/form_description.h"
#include "printing/label_source.h"
#include "printing/print_run.h"

namespace qs {
namespace {

constexpr int kLabels = 100000;

struct PrintFixture {
  PrintFixture()
      : drive("/tmp/qs-print-bench-XXXXXX"),
        out_path(drive.dir + "/printer.prn"),
        printer(out_path),
        sys(term, printer, kPrintingWorkBufferBytes, TrapKind::kPrinting),
        prog(sys) {
    WriteLargeLabelFile(sys, "B:PRINT.LKF", kLabels, 0, PrintBenchLabel);
    prog.settings.FormNumber = 3;
    prog.FormDescription = ThreeAcrossForm();
  }
  // One print run of all labels, once, into a fresh printer file.
  void PrintAll() {
    std::filesystem::remove(out_path);
    term.Keys({"1", "\r", "\r", "\r"});
    PrintLabels(prog, kAllScope);
  }
  BenchDrive drive;
  std::string out_path;
  ScriptedTerminal term;
  FilePrinter printer;
  System sys;
  PrintProgram prog;
};

PrintFixture& Fixture() {
  static PrintFixture f;
  return f;
}

long MaxRssKb() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

void BM_PrintAllLabelsThreeAcross(benchmark::State& state) {
  PrintFixture& f = Fixture();
  for (auto _ : state) f.PrintAll();
  const auto bytes = std::filesystem::file_size(f.out_path);
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  state.counters["labels"] = kLabels;
  state.counters["max_rss_kb"] = static_cast<double>(MaxRssKb());
}
BENCHMARK(BM_PrintAllLabelsThreeAcross)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same bytes written by cat from a copy of the print run's output.
void BM_Baseline_CatSameBytes(benchmark::State& state) {
  PrintFixture& f = Fixture();
  f.PrintAll();
  const std::string source = f.drive.dir + "/expected.prn";
  std::filesystem::copy_file(f.out_path, source,
                             std::filesystem::copy_options::overwrite_existing);
  const std::string target = f.drive.dir + "/cat.prn";
  const std::string command = "cat '" + source + "' > '" + target + "'";
  for (auto _ : state) {
    std::filesystem::remove(target);
    if (std::system(command.c_str()) != 0) state.SkipWithError("cat failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(std::filesystem::file_size(source)) *
                          state.iterations());
}
BENCHMARK(BM_Baseline_CatSameBytes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace qs

BENCHMARK_MAIN();
