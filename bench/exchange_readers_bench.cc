// Throughput of the import readers over files of 10,000 and 100,000 labels
// held in memory, beside a baseline that only counts the line ends of the
// same bytes (the least any reader must do), measured in the same
// iterations (counter "ratio"). The time per label must not grow with the
// size of the file (counter "us_per_label").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

// The baseline: counting the line ends of the same bytes.
int64_t CountLineEnds(const std::string& file) {
  MemoryByteSource src(file);
  uint8_t buf[16 * 1024];
  int64_t n = 0;
  while (size_t got = src.Read(buf, sizeof buf)) n += std::count(buf, buf + got, '\n');
  return n;
}

// Each iteration reads the file through the reader and counts its line
// ends; the time is the reader's, counters: baseline_us (the count's time)
// and ratio (reader / baseline), us_per_label.
template <class Reader>
void ReadLabels(benchmark::State& state, const std::string& file) {
  using Clock = std::chrono::steady_clock;
  double read_s = 0, base_s = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    MemoryByteSource src(file);
    Reader reader(src);
    LabelRecord r;
    int64_t n = 0;
    while (reader.Next(&r) == ReadResult::kRecord) ++n;
    benchmark::DoNotOptimize(n);
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(CountLineEnds(file));
    const auto t2 = Clock::now();
    const double t = std::chrono::duration<double>(t1 - t0).count();
    read_s += t;
    base_s += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(t);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["baseline_us"] = 1e6 * base_s / n;
  state.counters["ratio"] = read_s / base_s;
  state.counters["us_per_label"] = 1e6 * read_s / n / static_cast<double>(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.size()));
}

void BM_DelimitedReader(benchmark::State& state) {
  ReadLabels<DelimitedReader>(state, DelimitedFile(static_cast<int>(state.range(0))));
}
void BM_PrintFileReader(benchmark::State& state) {
  ReadLabels<PrintFileReader>(state, PrintFile(static_cast<int>(state.range(0))));
}

BENCHMARK(BM_DelimitedReader)->Arg(10000)->Arg(100000)->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintFileReader)->Arg(10000)->Arg(100000)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
