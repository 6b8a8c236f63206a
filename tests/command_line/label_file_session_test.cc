// The command line's label file: the import's merge batches and the
// search group the export walks.
#include "command_line/label_file_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "command_line/contacts_options.h"
#include "labeldata/file_format.h"
#include "labeldata/index_files.h"
#include "labeldata/label_file.h"
#include "platform/drives.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

namespace qs {
namespace {

class LabelFileSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("QUILLSTONE_DRIVE_A", tmp_.path().c_str(), 1);
    fs_.today = "01-25-1987";
  }
  void TearDown() override {
    ::unsetenv("QUILLSTONE_DRIVE_A");
  }
  std::string HostBytes(const std::string& dos_name) {
    std::ifstream in(ResolveFileName(dos_name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The entries of index `order` as the header counts them.
  std::vector<std::string> IndexEntries(const LabelFileState& st, int order) {
    const std::string bytes = HostBytes(st.IndexFileNames[order]);
    const size_t e = static_cast<size_t>(kIndexEntryLength[order]);
    std::vector<std::string> v;
    for (size_t i = 0; i < static_cast<size_t>(st.IndexEntryCounts[order]) &&
                       (i + 1) * e <= bytes.size();
         ++i)
      v.push_back(bytes.substr(i * e, e));
    return v;
  }

  testing::TempDir tmp_;
  testing::FaultyFileSystem fs_;  // the commands' file calls and their clock
};

// Label i, with fields spread so that every index gets entries in all
// places, some fields blank so some indexes get none.
LabelRecord NthLabel(int i) {
  LabelRecord r;
  const uint32_t x = static_cast<uint32_t>(i) * 2654435761u;
  std::string name;
  for (int k = 0; k < 6; ++k) name += static_cast<char>('A' + (x >> (k * 5)) % 26);
  r.SetField(1, name + ", N" + std::to_string(i));
  r.SetField(2, std::to_string(i) + " MAIN ST");
  r.SetField(6, i % 3 == 0 ? "OH" : (i % 3 == 1 ? "IN" : ""));
  r.SetField(7, std::to_string(45000 + (x >> 8) % 900));
  if (i % 4) r.SetField(8, "555-" + std::to_string(x % 10000));
  r.SetField(10, i % 5 ? "87-0" + std::to_string(1 + i % 9) + "-15" : std::string(kEmptyActionDate));
  r.SetField(11, "K" + std::to_string(i % 7));
  if (i % 2) r.SetField(13, "ODD");
  return r;
}

// Batches start at 100 for a new file and grow to the labels the file
// holds; whatever the batch, a merge at the end (as every way out of the
// import makes, Ctrl-C included) leaves every label's entries, and only
// those, in each index, in key order.
TEST_F(LabelFileSessionTest, BatchesGrowWithTheFileAndAllEntriesReachTheIndexes) {
  LabelFileSession s(fs_);
  bool created = false;
  std::string problem;
  ASSERT_TRUE(s.Open("A:BIG", true, &created, &problem)) << problem;
  ASSERT_TRUE(created);
  struct Step {
    int labels_after;  // saved in all
    int pending;
    int batch;
  };
  const Step steps[] = {{0, 0, 100},   {99, 99, 100},  {100, 0, 100},  {150, 50, 100},
                        {200, 0, 200}, {399, 199, 200}, {400, 0, 400}, {450, 50, 400}};
  std::vector<LabelRecord> saved;
  std::vector<int32_t> numbers;
  for (const Step& step : steps) {
    while (static_cast<int>(saved.size()) < step.labels_after) {
      saved.push_back(NthLabel(static_cast<int>(saved.size())));
      numbers.push_back(s.Save(saved.back()));
    }
    EXPECT_EQ(s.pending(), step.pending) << step.labels_after;
    EXPECT_EQ(s.batch(), step.batch) << step.labels_after;
  }
  // The way out of an interrupted import.
  s.Merge();
  const LabelFileState st = s.state();
  s.Close();
  ASSERT_EQ(st.RecordCount, 450);

  for (int order = 0; order < 6; ++order) {
    std::vector<std::string> expected;
    for (size_t i = 0; i < saved.size(); ++i) {
      LabelRecord stored = saved[i];
      stored.SetField(15, "01-25-1987");
      const int first = order < 5 ? order : 5, last = order < 5 ? order : 8;
      for (int slot = first; slot <= last; ++slot) {
        const std::string e = BuildIndexEntry(slot, stored, numbers[i]);
        if (!e.empty()) expected.push_back(e);
      }
    }
    std::vector<std::string> got = IndexEntries(st, order);
    const size_t key = static_cast<size_t>(kIndexEntryLength[order] - 4);
    for (size_t i = 1; i < got.size(); ++i)
      EXPECT_LE(got[i - 1].substr(0, key), got[i].substr(0, key)) << order << " at " << i;
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected) << "index " << order;
  }
}

// The export's group holds exactly the labels the search screen's test
// (InSearchGroup) admits, each once, whichever index the group walks.
TEST_F(LabelFileSessionTest, GroupIsWhatInSearchGroupAdmits) {
  LabelFileSession s(fs_);
  bool created = false;
  std::string problem;
  ASSERT_TRUE(s.Open("A:GRP", true, &created, &problem)) << problem;
  for (int i = 0; i < 300; ++i) s.Save(NthLabel(i));
  s.Save(NthLabel(3));  // the same label twice: both records belong
  s.Merge();
  const std::vector<std::vector<std::string>> groups = {
      {"st=OH"},
      {"st=O?"},
      {"zip=450?"},
      {"st=IN", "zip=451?"},
      {"telephone=555-1?"},
      {"date=87-03?"},
      {"date=87-03-15"},
      {"keyword=K3"},
      {"keyword=ODD", "st=OH"},
      {"keyword=K?"},
      {"sort=A?"},
      {"sort=" + NthLabel(7).Field(1)},
      {"keyword=ODD", "sort=L?"},
      {"st=ZZ"},
  };
  for (const auto& items : groups) {
    SearchGroup g;
    for (const std::string& item : items) ASSERT_TRUE(ParseGroupItem(item, &g, &problem)) << item;
    std::vector<int32_t> expected;
    std::vector<std::pair<std::string, int32_t>> keyed;
    for (int32_t n = kFirstLabelRecord; n <= s.state().HighestRecord; ++n) {
      const LabelRecord r = s.Read(n);
      if (InSearchGroup(g, r)) keyed.emplace_back(r.Field(1) + r.Field(2).substr(0, 2), n);
    }
    std::sort(keyed.begin(), keyed.end());
    for (const auto& k : keyed) expected.push_back(k.second);
    EXPECT_EQ(s.GroupInSortOrder(g), expected) << items[0];
    // Only the last group is empty, so the others test something.
    EXPECT_EQ(expected.empty(), items[0] == "st=ZZ") << items[0];
  }
  s.Close();
}

}  // namespace
}  // namespace qs
