// Importing contacts from a CSV file with a header row into a new label
// file, through the whole command (reading, mapping, saving, merging the
// indexes every 100 labels), at 10,000 and 100,000 contacts. The
// comparison with the transport menu's delimited reader on the same data
// belongs beside these figures once that reader is in.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "manager/contacts/command_line.h"
#include "platform/clock.h"

namespace {

// Contact i: names spread over the alphabet so the merges insert all
// through the sort-line index, four keywords' worth of categories.
std::string WriteContacts(const std::string& dir, int count) {
  const std::string path = dir + "/contacts-" + std::to_string(count) + ".csv";
  std::ofstream out(path, std::ios::binary);
  out << "First Name,Last Name,Company,Home Street,Home City,Home State,Home Postal Code,"
         "Mobile Phone,Categories,Notes\r\n";
  uint32_t x = 12345;
  for (int i = 0; i < count; ++i) {
    x = x * 1103515245u + 12345u;
    std::string family;
    for (int k = 0; k < 7; ++k) family += static_cast<char>('a' + (x >> (k * 4)) % 26);
    out << "Anna," << family << ",\"Acme, Inc.\",\"" << i % 9000 << " Main St\r\nSuite "
        << i % 40 << "\",Columbus,OH," << 43000 + (x % 3000) << ",(614)555-" << x % 10000
        << ",\"dealer,midwest,region " << i % 7 << "\",note " << i << "\r\n";
  }
  return path;
}

void BM_ImportCsvWithHeader(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  char tmpl[] = "/tmp/quillstone-contacts-bench-XXXXXX";
  const std::string dir = ::mkdtemp(tmpl);
  ::setenv("QUILLSTONE_DRIVE_B", dir.c_str(), 1);
  qs::SetFixedDate("01-25-1987");
  const std::string csv = WriteContacts(dir, count);
  int run = 0;
  for (auto _ : state) {
    const std::string label = "B:IMP" + std::to_string(run++);
    std::vector<std::string> args = {"lkmn", "--import", csv, label};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    // The report line goes to standard error; it is not timed apart.
    const int rc = qs::RunContactsCommand(static_cast<int>(argv.size()), argv.data());
    if (rc != 0) state.SkipWithError("import failed");
  }
  state.counters["contacts/s"] =
      benchmark::Counter(static_cast<double>(count) * state.iterations(), benchmark::Counter::kIsRate);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  ::unsetenv("QUILLSTONE_DRIVE_B");
}
BENCHMARK(BM_ImportCsvWithHeader)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
