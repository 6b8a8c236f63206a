// Importing a delimited file of 10,000, 100,000 and 1,000,000 labels
// through the transport's import loop (each label shown on the form, saved
// from it, the indexes merged at the end and whenever the batches held are
// as many as the file's other labels), beside the sqlite3 shell as a whole
// process importing the same file into a table of the same fifteen columns
// (.import) and then making six indexes like the label file's, with its
// default cache, in the same run. Also with one sort line, state, ZIP and
// keyword for every label, so that the indexes hold long runs of equal keys.
//
// Per row: import_ms, sqlite3_ms, ratio (import / sqlite3; target at most
// 2) and us_per_label (target: within 1.3x from 10,000 to 1,000,000). The
// summary at the end gives the growth of the time a label.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>

#include "bench_support.h"
#include "import_figures.h"
#include "console/system.h"
#include "exchange/delimited_writer.h"
#include "labeldata/file_format.h"
#include "manager/transport_run.h"
#include "platform/drives.h"
#include "platform/printer.h"
#include "platform/scripted_terminal.h"
#include "whole_process.h"

namespace qs {
namespace {

BenchDrive& Drive() {
  static BenchDrive drive("/tmp/qs-transport-bench-XXXXXX");
  return drive;
}

ImportFigures figures;

// Label i: sort lines, states, ZIPs, telephones, dates and keywords spread
// so that every merge inserts all through each index (or, `same`, long
// runs of equal keys in four of the six).
// With `same`, every label has one sort line, state, ZIP and keyword.
std::string WriteLabels(const std::string& dir, int count, bool same) {
  const std::string path = dir + "/IN" + std::to_string(count) + (same ? "S" : "") + ".TXT";
  if (std::filesystem::exists(path)) return path;
  std::ofstream out(path, std::ios::binary);
  uint32_t x = 2024;
  char buf[64];
  for (int i = 0; i < count; ++i) {
    x = x * 1103515245u + 12345u;
    LabelRecord r;
    std::string name;
    for (int k = 0; k < 8; ++k) name += static_cast<char>('A' + (x >> (k * 3)) % 26);
    r.SetField(1, name + " " + std::to_string(i));
    r.SetField(2, std::to_string(i % 9000) + " MAIN ST");
    r.SetField(5, "COLUMBUS");
    r.SetField(6, std::string(1, static_cast<char>('A' + x % 26)) + "H");
    std::snprintf(buf, sizeof buf, "%05u", 10000 + x % 89999);
    r.SetField(7, buf);
    std::snprintf(buf, sizeof buf, "614-555-%04u", x % 10000);
    r.SetField(8, buf);
    std::snprintf(buf, sizeof buf, "%02u-%02u-%02u", 80 + x % 10, 1 + x % 12, 1 + x % 28);
    r.SetField(10, buf);
    r.SetField(11, "KW" + std::to_string(x % 50));
    r.SetField(12, "REGION" + std::to_string(i % 7));
    if (same) {
      r.SetField(1, "SMITH, ANNA");
      r.SetField(6, "OH");
      r.SetField(7, "43210");
      r.SetField(11, "DEALER");
      r.SetField(12, "");
    }
    r.SetField(15, "01-02-1987");
    out << DelimitedLine(r, 15);
  }
  return path;
}

void BM_TransportImportBesideSqlite3(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool same = state.range(1) != 0;
  const std::string source = WriteLabels(Drive().dir, count, same);
  const std::string source_name = "B:" + std::filesystem::path(source).filename().string();
  const std::string db = Drive().dir + "/labels.db";
  const std::string script = Drive().dir + "/import.sql";
  {
    std::ofstream sql(script);
    sql << "CREATE TABLE labels(sortline, addr1, addr2, addr3, city, st, zip, phone, comment,"
           " actiondate, kw1, kw2, kw3, kw4, editdate);\n"
           ".import --csv " << source << " labels\n"
           "CREATE INDEX xs ON labels(sortline, addr1);\n"
           "CREATE INDEX xg ON labels(st, sortline);\n"
           "CREATE INDEX xp ON labels(zip, sortline);\n"
           "CREATE INDEX xe ON labels(phone, sortline);\n"
           "CREATE INDEX xa ON labels(actiondate, sortline);\n"
           "CREATE INDEX xk ON labels(kw1, kw2, kw3, kw4);\n";
  }
  double import_s = 0, sqlite_s = 0;
  for (auto _ : state) {
    std::filesystem::remove(db);
    double a = 0;
    {
      ImportDestination dest("B:DEST.LKF");
      const auto t0 = std::chrono::steady_clock::now();
      const ImportResult r = ImportLabels(dest.sys, source_name);
      a = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      if (!dest.HoldsAll(r, count)) {
        state.SkipWithError("import incomplete");
        return;
      }
    }
    const double b = RunProcessSeconds({"sqlite3", db}, script);
    if (b < 0) {
      state.SkipWithError("sqlite3 failed");
      return;
    }
    import_s += a;
    sqlite_s += b;
    state.SetIterationTime(a);
  }
  figures.Report(state, "import", import_s, sqlite_s, count, same);
}
BENCHMARK(BM_TransportImportBesideSqlite3)
    ->Args({10000, 0})->Args({100000, 0})->Args({1000000, 0})
    ->Args({10000, 1})->Args({100000, 1})->Args({1000000, 1})
    ->ArgNames({"labels", "equal_keys"})->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qs

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  qs::figures.PrintGrowth();
  return 0;
}
