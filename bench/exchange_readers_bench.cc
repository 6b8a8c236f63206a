// Throughput of the import readers over files of 10,000 and 100,000 labels
// held in memory, beside a baseline that only counts the line ends of the
// same bytes (the least any reader must do), measured in the same run.
// The time per label must not grow with the size of the file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "exchange/delimited_reader.h"
#include "exchange/delimited_writer.h"
#include "exchange/print_file_reader.h"

namespace {

using namespace qs;

std::string DelimitedFile(int labels) {
  std::string file;
  LabelRecord r;
  for (int i = 0; i < labels; ++i) {
    r.SetField(1, "LABEL " + std::to_string(i));
    r.SetField(2, "Suite " + std::to_string(i % 97) + ", Bldg 2");
    r.SetField(7, std::to_string(10000 + i % 90000));
    r.SetField(15, "01-25-1987");
    file += DelimitedLine(r, 15);
  }
  return file;
}

std::string PrintFile(int labels) {
  std::string file;
  for (int i = 0; i < labels; ++i) {
    std::string line = "LABEL " + std::to_string(i);
    line.resize(199, ' ');
    file += line + "\r\n";
  }
  return file;
}

template <class Reader>
void ReadLabels(benchmark::State& state, const std::string& file) {
  for (auto _ : state) {
    MemoryByteSource src(file);
    Reader reader(src);
    LabelRecord r;
    int64_t n = 0;
    while (reader.Next(&r)) ++n;
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.size()));
}

void BM_DelimitedReader(benchmark::State& state) {
  ReadLabels<DelimitedReader>(state, DelimitedFile(static_cast<int>(state.range(0))));
}
void BM_PrintFileReader(benchmark::State& state) {
  ReadLabels<PrintFileReader>(state, PrintFile(static_cast<int>(state.range(0))));
}
void BM_BaselineCountLineEnds(benchmark::State& state) {
  const std::string file = DelimitedFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    MemoryByteSource src(file);
    uint8_t buf[16 * 1024];
    int64_t n = 0;
    while (size_t got = src.Read(buf, sizeof buf)) n += std::count(buf, buf + got, '\n');
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.size()));
}

BENCHMARK(BM_BaselineCountLineEnds)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DelimitedReader)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintFileReader)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
