// The figures the import benchmarks give beside sqlite3 in the same run:
// per row the two times, their ratio and the time a label; at the end the
// growth of the time a label from 10,000 to 1,000,000 labels.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>

namespace qs {

class ImportFigures {
 public:
  // `name` is the row's counter for the import ("lkmn" gives lkmn_ms).
  void Report(benchmark::State& state, const std::string& name, double import_s,
              double sqlite_s, int count, bool equal_keys) {
    const double n = static_cast<double>(state.iterations());
    state.counters[name + "_ms"] = 1000 * import_s / n;
    state.counters["sqlite3_ms"] = 1000 * sqlite_s / n;
    state.counters["ratio"] = import_s / sqlite_s;
    state.counters["us_per_label"] = 1e6 * import_s / n / count;
    per_label_[{equal_keys, count}] = 1e6 * import_s / n / count;
  }

  void PrintGrowth() const {
    for (bool same : {false, true}) {
      const auto small = per_label_.find({same, 10000});
      const auto large = per_label_.find({same, 1000000});
      if (small == per_label_.end() || large == per_label_.end()) continue;
      std::printf("%s: %.2f us a label at 10,000, %.2f at 1,000,000: growth %.2fx\n",
                  same ? "equal keys" : "varied keys", small->second, large->second,
                  large->second / small->second);
    }
  }

 private:
  // Microseconds a label, by (equal keys, count).
  std::map<std::pair<bool, int>, double> per_label_;
};

}  // namespace qs
