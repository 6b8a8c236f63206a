// The duplicate search (lkmn --duplicates, report to a file) on made-up
// mailing lists of 100,000 and 1,000,000 labels with duplicates planted,
// beside reading the same label file and sorting its labels by ZIP once.
// The ratio of the two at each size is printed at the end, with the peak
// memory of the search run alone in a fresh process (the benchmark
// started again as a child, its maximum resident set from wait4).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "../tests/support/planted_duplicates.h"
#include "bench_support.h"
#include "command_line/command_line.h"
#include "command_line/label_file_session.h"

namespace qs {
namespace {

BenchDrive& Drive() {
  static BenchDrive drive("/tmp/quillstone-duplicates-bench-XXXXXX");
  return drive;
}

std::map<int, double> search_seconds, baseline_seconds;

// B:DUPnnn with `count` labels of the planted list (made once a run).
std::string ListFile(int count) {
  Drive();
  const std::string name = "B:D" + std::to_string(count / 1000) + "K.LKF";
  static std::map<int, bool> made;
  if (made[count]) return name;
  ScriptedTerminal term;
  MemoryPrinter printer;
  System sys(term, printer, kManagerWorkBufferBytes, TrapKind::kManager);
  testing::PlantedList list(7);
  list.NotePairs(false);
  WriteLargeLabelFile(sys, name, count, 0, [&](int) { return list.Next(); });
  sys.CloseAll();
  made[count] = true;
  return name;
}

int RunSearch(const std::string& name, const std::string& report) {
  std::vector<std::string> args = {"lkmn", "--duplicates", name, "--report", report};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return RunContactsCommand(static_cast<int>(argv.size()), argv.data());
}

void BM_DuplicateSearch(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string name = ListFile(count);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const int rc = RunSearch(name, Drive().dir + "/report.txt");
    search_seconds[count] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (rc != 1) state.SkipWithError("no duplicates found");
  }
  state.counters["labels/s"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
}

// The least a search by ZIP must do: every label read once, and its ZIP
// and record number sorted.
void BM_ReadAndSortByZip(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string name = ListFile(count);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    LabelFileSession s(RealFileSystem());
    bool created = false;
    std::string problem;
    if (!s.Open(name, false, &created, &problem)) state.SkipWithError(problem.c_str());
    std::vector<std::pair<std::array<char, 10>, int32_t>> zips;
    s.EachLiveLabel([&](int32_t n, const LabelRecord& r) {
      std::array<char, 10> zip;
      std::memcpy(zip.data(), r.bytes.data() + kFields[7].offset, zip.size());
      zips.emplace_back(zip, n);
    });
    std::sort(zips.begin(), zips.end());
    s.Close();
    benchmark::DoNotOptimize(zips.data());
    baseline_seconds[count] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (static_cast<int>(zips.size()) != count) state.SkipWithError("labels missing");
  }
}

BENCHMARK(BM_DuplicateSearch)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(BM_ReadAndSortByZip)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

// The peak memory of the search alone: this program started again as
// "--measure NAME REPORT", a small process that starts it once more as
// "--child-search NAME REPORT" and prints the child's maximum resident set
// (wait4) in kilobytes. Two steps, because a process keeps the peak of the
// one it was forked from: the child of this large process would count it.
double PeakMegabytes(const std::string& name) {
  char self[4096];
  const ssize_t len = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (len <= 0) return -1;
  self[len] = 0;
  const std::string report = Drive().dir + "/child-report.txt";
  const std::string command = std::string("'") + self + "' --measure " + name + " '" + report + "'";
  FILE* p = ::popen(command.c_str(), "r");
  if (p == nullptr) return -1;
  long kb = -1;
  if (std::fscanf(p, "%ld", &kb) != 1) kb = -1;
  ::pclose(p);
  return kb < 0 ? -1 : static_cast<double>(kb) / 1024.0;
}

long MeasureChild(const char* self, const char* name, const char* report) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execl(self, self, "--child-search", name, report, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 1)
    return -1;
  return usage.ru_maxrss;
}

}  // namespace
}  // namespace qs

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--child-search") == 0)
    return qs::RunSearch(argv[2], argv[3]);
  if (argc == 4 && std::strcmp(argv[1], "--measure") == 0) {
    std::printf("%ld\n", qs::MeasureChild("/proc/self/exe", argv[2], argv[3]));
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const auto& [count, search] : qs::search_seconds) {
    const auto base = qs::baseline_seconds.find(count);
    if (base == qs::baseline_seconds.end() || base->second <= 0) continue;
    std::printf(
        "%d labels: search %.3f s, read and sort by ZIP %.3f s, search/baseline %.2f; "
        "peak memory of the search %.1f MB\n",
        count, search, base->second, search / base->second, qs::PeakMegabytes(qs::ListFile(count)));
  }
  return 0;
}
