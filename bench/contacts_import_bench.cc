// Importing contacts from a CSV file with a header row into a new label
// file through the whole command (reading, mapping, saving, merging the
// indexes in ImportBatch batches), beside the same labels imported in the
// same run through the transport menu's import (a delimited file of
// exchange lines, read by the delimited reader, each label shown on the
// form and saved from it, merged by the same rule), at 10,000 and 100,000
// contacts. The ratio of the two at each size is printed at the end.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "command_line/command_line.h"
#include "command_line/label_file_session.h"
#include "console/system.h"
#include "exchange/contact_source.h"
#include "exchange/contact_to_label.h"
#include "exchange/delimited_writer.h"
#include "manager/transport_run.h"
#include "platform/printer.h"
#include "platform/scripted_terminal.h"

namespace qs {
namespace {

// One drive for the whole run, so both imports read files made once.
BenchDrive& Drive() {
  static BenchDrive drive("/tmp/quillstone-contacts-bench-XXXXXX");
  return drive;
}

// Seconds each import took, by size, for the ratio at the end.
std::map<int, double> contacts_seconds, transport_seconds;

// Contact i: names spread over the alphabet so the merges insert all
// through the sort-line index, four keywords' worth of categories.
std::string ContactsFile(int count) {
  const std::string path = Drive().dir + "/contacts-" + std::to_string(count) + ".csv";
  if (std::filesystem::exists(path)) return path;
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

// The same contacts as the labels the command makes of them, written as
// the transport menu's delimited exchange lines (untimed).
std::string DelimitedFile(int count) {
  const std::string name = "SAME" + std::to_string(count) + ".TXT";
  const std::string path = Drive().dir + "/" + name;
  if (std::filesystem::exists(path)) return name;
  std::ifstream in(ContactsFile(count), std::ios::binary);
  std::string head(4096, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  in.clear();
  in.seekg(0);
  ContactSource source(in, head, {});
  std::string problem;
  if (!source.Start(&problem)) return "";
  std::ofstream out(path, std::ios::binary);
  Contact contact;
  LabelRecord label;
  LabelConversionCounts counts;
  while (source.Next(&contact, &problem) == ReadResult::kContact)
    if (ContactToLabel(contact, "01-25-1987", &label, &counts, &problem))
      out << DelimitedLine(label, 15);
  return name;
}

int32_t RecordCountOf(const std::string& name) {
  LabelFileSession s(RealFileSystem());
  bool created = false;
  std::string problem;
  if (!s.Open(name, false, &created, &problem)) return -1;
  const int32_t n = s.state().RecordCount;
  s.Close();
  return n;
}

void BM_ContactsImportCsvWithHeader(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::string csv = ContactsFile(count);
  for (auto _ : state) {
    state.PauseTiming();
    RemoveLabelFile("B:IMP.LKF");
    std::vector<std::string> args = {"lkmn", "--import", csv, "B:IMP"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    state.ResumeTiming();
    // The report line goes to standard error; it is not timed apart.
    const auto t0 = std::chrono::steady_clock::now();
    const int rc = RunContactsCommand(static_cast<int>(argv.size()), argv.data());
    contacts_seconds[count] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    if (rc != 0 || RecordCountOf("B:IMP") != count) state.SkipWithError("import incomplete");
    state.ResumeTiming();
  }
  state.counters["contacts/s"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_TransportImportSameContacts(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string source = "B:" + DelimitedFile(count);
  for (auto _ : state) {
    state.PauseTiming();
    ImportDestination dest("B:DEST.LKF");
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    const ImportResult r = ImportLabels(dest.sys, source);
    transport_seconds[count] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    benchmark::DoNotOptimize(r);
    state.PauseTiming();
    if (!dest.HoldsAll(r, count)) state.SkipWithError("import incomplete");
    state.ResumeTiming();
  }
  state.counters["labels/s"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_ContactsImportCsvWithHeader)->Arg(10000)->Arg(100000)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TransportImportSameContacts)->Arg(10000)->Arg(100000)
    ->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace qs

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const auto& [count, contacts] : qs::contacts_seconds) {
    const auto t = qs::transport_seconds.find(count);
    if (t == qs::transport_seconds.end() || t->second <= 0) continue;
    std::printf("%d contacts: command %.3f s, transport %.3f s, command/transport %.2f\n",
                count, contacts, t->second, contacts / t->second);
  }
  return 0;
}
