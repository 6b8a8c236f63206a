// `lkmn --import` of contacts from a CSV file with a header row into a new
// label file, as a whole process (reading, mapping, saving the labels,
// merging the six indexes), beside the sqlite3 shell as a whole process
// importing the same file into a table (.import) and then making six
// indexes on the columns the label file's indexes come from (name, state,
// ZIP, telephone, categories, notes), with its default cache, in the same
// run. At 10,000, 100,000 and 1,000,000 contacts, and at 100,000 and
// 1,000,000 contacts with one surname, state, ZIP and category, so that
// every index holds long runs of equal keys.
//
// Per row: lkmn_ms, sqlite3_ms, ratio (lkmn / sqlite3; target at most 2)
// and us_per_label (target: within 1.3x from 10,000 to 1,000,000). The
// summary at the end gives the growth of the time a label.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>

#include "bench_support.h"
#include "import_figures.h"
#include "whole_process.h"

namespace qs {
namespace {

// One drive for the whole run, so the files are made once.
BenchDrive& Drive() {
  static BenchDrive drive("/tmp/quillstone-contacts-bench-XXXXXX");
  return drive;
}

ImportFigures figures;

// Contact i: names spread over the alphabet so the merges insert all
// through the sort-line index, four keywords' worth of categories.
// With `same`, every contact has one surname, state, ZIP and category.
std::string ContactsFile(int count, bool same) {
  const std::string path = Drive().dir + "/contacts-" + std::to_string(count) +
                           (same ? "-same" : "") + ".csv";
  if (std::filesystem::exists(path)) return path;
  std::ofstream out(path, std::ios::binary);
  out << "First Name,Last Name,Company,Home Street,Home City,Home State,Home Postal Code,"
         "Mobile Phone,Categories,Notes\r\n";
  uint32_t x = 12345;
  for (int i = 0; i < count; ++i) {
    x = x * 1103515245u + 12345u;
    std::string family;
    for (int k = 0; k < 7; ++k) family += static_cast<char>('a' + (x >> (k * 4)) % 26);
    if (same) {
      out << "Anna,Smith,\"Acme, Inc.\",\"" << i % 9000 << " Main St\",Columbus,OH,43210,"
          << "(614)555-" << x % 10000 << ",dealer,note " << i << "\r\n";
      continue;
    }
    out << "Anna," << family << ",\"Acme, Inc.\",\"" << i % 9000 << " Main St\r\nSuite "
        << i % 40 << "\",Columbus,OH," << 43000 + (x % 3000) << ",(614)555-" << x % 10000
        << ",\"dealer,midwest,region " << i % 7 << "\",note " << i << "\r\n";
  }
  return path;
}

void BM_ContactsImportBesideSqlite3(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool same = state.range(1) != 0;
  const std::string csv = ContactsFile(count, same);
  const std::string db = Drive().dir + "/contacts.db";
  const std::string script = Drive().dir + "/import.sql";
  {
    std::ofstream sql(script);
    sql << ".import --csv " << csv << " contacts\n"
           "CREATE INDEX xs ON contacts(\"Last Name\", \"First Name\");\n"
           "CREATE INDEX xg ON contacts(\"Home State\");\n"
           "CREATE INDEX xp ON contacts(\"Home Postal Code\");\n"
           "CREATE INDEX xe ON contacts(\"Mobile Phone\");\n"
           "CREATE INDEX xk ON contacts(\"Categories\");\n"
           "CREATE INDEX xa ON contacts(\"Notes\");\n";
  }
  const std::string lkmn = BuiltProgram("lkmn");
  double lkmn_s = 0, sqlite_s = 0;
  for (auto _ : state) {
    RemoveLabelFile("B:IMP.LKF");
    std::filesystem::remove(db);
    const double a = RunProcessSeconds({lkmn, "--import", csv, "B:IMP"});
    const double b = RunProcessSeconds({"sqlite3", db}, script);
    if (a < 0 || b < 0) {
      state.SkipWithError(a < 0 ? "lkmn --import failed" : "sqlite3 failed");
      return;
    }
    lkmn_s += a;
    sqlite_s += b;
    state.SetIterationTime(a);
  }
  figures.Report(state, "lkmn", lkmn_s, sqlite_s, count, same);
}
BENCHMARK(BM_ContactsImportBesideSqlite3)
    ->Args({10000, 0})->Args({100000, 0})->Args({1000000, 0})
    ->Args({10000, 1})->Args({100000, 1})->Args({1000000, 1})
    ->ArgNames({"contacts", "equal_keys"})->Iterations(1)->UseManualTime()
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
