// Importing a delimited file of 10,000 and 100,000 labels through the
// transport's import loop (each label shown on the form, saved from it,
// the indexes merged in batches and at the end), beside the sqlite3 shell
// importing the same file into a table of the same fifteen columns with
// six indexes like the label file's, in the same run. The ratio of the two
// at each size, and the growth from 10,000 to 100,000, are the figures.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "console/system.h"
#include "exchange/delimited_writer.h"
#include "labeldata/file_format.h"
#include "manager/transport_run.h"
#include "platform/drives.h"
#include "platform/printer.h"
#include "platform/scripted_terminal.h"

namespace qs {
namespace {

// Label i: sort lines, states, ZIPs, telephones, dates and keywords spread
// so that every merge inserts all through each index.
std::string WriteLabels(const std::string& dir, int count) {
  const std::string path = dir + "/IN" + std::to_string(count) + ".TXT";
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
    r.SetField(15, "01-02-1987");
    out << DelimitedLine(r, 15);
  }
  return path;
}

void BM_TransportImportDelimited(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BenchDrive drive("/tmp/qs-transport-bench-XXXXXX");
  const std::string source = WriteLabels(drive.dir, count);
  const std::string source_name = "B:" + std::filesystem::path(source).filename().string();
  for (auto _ : state) {
    state.PauseTiming();
    ImportDestination dest("B:DEST.LKF");
    state.ResumeTiming();
    const ImportResult r = ImportLabels(dest.sys, source_name);
    benchmark::DoNotOptimize(r);
    state.PauseTiming();
    if (!dest.HoldsAll(r, count)) state.SkipWithError("import incomplete");
    state.ResumeTiming();
  }
  state.counters["labels/s"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
}

// sqlite3 from a fresh database file: the table, its six indexes, then the
// import of the same file, as one process run.
void BM_Sqlite3ImportSameFile(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BenchDrive drive("/tmp/qs-transport-sqlite-XXXXXX");
  const std::string source = WriteLabels(drive.dir, count);
  const std::string db = drive.dir + "/labels.db";
  const std::string script = drive.dir + "/import.sql";
  {
    std::ofstream s(script);
    s << "CREATE TABLE labels(sortline, addr1, addr2, addr3, city, st, zip, phone, comment,"
         " actiondate, kw1, kw2, kw3, kw4, editdate);\n"
         "CREATE INDEX xs ON labels(sortline, addr1);\n"
         "CREATE INDEX xg ON labels(st, sortline);\n"
         "CREATE INDEX xp ON labels(zip, sortline);\n"
         "CREATE INDEX xe ON labels(phone, sortline);\n"
         "CREATE INDEX xa ON labels(actiondate, sortline);\n"
         "CREATE INDEX xk ON labels(kw1, kw2, kw3, kw4);\n"
         ".import --csv " << source << " labels\n";
  }
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(db);
    state.ResumeTiming();
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int fd = ::open(script.c_str(), O_RDONLY);
      ::dup2(fd, 0);
      ::execlp("sqlite3", "sqlite3", db.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("sqlite3 failed");
  }
  state.counters["labels/s"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_TransportImportDelimited)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_Sqlite3ImportSameFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace qs

BENCHMARK_MAIN();
