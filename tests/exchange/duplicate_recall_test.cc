// The duplicate search scored on a made-up list with duplicates planted in
// it (typos in names and streets, abbreviations, the other name order,
// initials, a unit left out or on its own line, ZIP+4, lower case, a
// printed name added or left out), among households, apartment houses and
// common names: the pairs it finds against the pairs planted.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>

#include "exchange/duplicate_groups.h"
#include "support/planted_duplicates.h"

namespace qs {
namespace {

class ListSource : public DuplicateSource {
 public:
  explicit ListSource(const std::vector<LabelRecord>& labels) : labels_(labels) {}
  void EachLabel(const std::function<void(int32_t, const LabelRecord&)>& take) override {
    for (size_t i = 0; i < labels_.size(); ++i) take(static_cast<int32_t>(i), labels_[i]);
  }
  LabelRecord Read(int32_t record) override { return labels_[static_cast<size_t>(record)]; }

 private:
  const std::vector<LabelRecord>& labels_;
};

TEST(DuplicateSearchScore, PrecisionAndRecallOnPlantedDuplicates) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    testing::PlantedList list(seed);
    std::vector<LabelRecord> labels;
    for (int i = 0; i < 20000; ++i) labels.push_back(list.Next());
    // Duplicates of one label are duplicates of each other too.
    std::vector<int> person(labels.size());
    for (size_t i = 0; i < person.size(); ++i) person[i] = static_cast<int>(i);
    for (const auto& [original, copy] : list.planted()) person[copy] = person[original];

    ListSource source(labels);
    int64_t seen = 0;
    const std::vector<DuplicateGroup> groups = FindDuplicateGroups(source, &seen);
    EXPECT_EQ(seen, 20000);
    int64_t found = 0, right = 0;
    for (const DuplicateGroup& g : groups)
      for (size_t i = 0; i < g.records.size(); ++i)
        for (size_t j = i + 1; j < g.records.size(); ++j) {
          ++found;
          right += person[g.records[i]] == person[g.records[j]];
        }
    std::set<std::pair<int, int>> truth;
    for (size_t i = 0; i < person.size(); ++i)
      if (person[i] != static_cast<int>(i)) truth.emplace(person[i], static_cast<int>(i));
    // Pairs of copies of one label count as planted pairs as well.
    std::map<int, int> copies;
    for (size_t i = 0; i < person.size(); ++i) ++copies[person[i]];
    int64_t planted = 0;
    for (const auto& [p, n] : copies) planted += int64_t(n) * (n - 1) / 2;
    const double precision = found ? double(right) / double(found) : 1.0;
    const double recall = planted ? double(right) / double(planted) : 1.0;
    std::printf(
        "seed %u: %lld pairs planted, %lld found, %lld right: precision %.4f, recall %.4f\n", seed,
        static_cast<long long>(planted), static_cast<long long>(found),
        static_cast<long long>(right), precision, recall);
    EXPECT_GE(precision, 0.95);
    EXPECT_GE(recall, 0.95);
    EXPECT_GT(planted, 1000);
  }
}

}  // namespace
}  // namespace qs
