// A program that ends at any write (a crash, a power cut with the page
// cache written, Esc in an error box) never costs a label: the next open
// finds the indexes out of step and makes them again from the labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "label_fixture.h"
#include "labeldata/coding.h"
#include "labeldata/index_files.h"
#include "support/index_check.h"

namespace qs::testing {
namespace {

using std::string;

struct SimulatedCrash {};

// One program's worth of label-data objects on the fixture's file system.
struct Program {
  Program(ErrorTrap& trap, FileSystem& fs, WorkBuffer& work)
      : labels(trap, fs), indexes(trap, work, labels, st, browse, pending) {}
  // Opens B:TEST.LKF as the filename entry does, healing when needed.
  bool Open() {
    st = LabelFileState();
    st.LabelFileName = "B:TEST.LKF";
    labels.Open(st.LabelFileName);
    labels.ReadHeader(st);
    const bool heal = indexes.IndexesOutOfStep();
    if (heal) indexes.RegenerateIndexes();
    return heal;
  }
  int32_t Save(const LabelRecord& label) {
    const int32_t n = labels.SaveLabel(st, label);
    QueueAddition(pending, labels.ReadRecord(n), n);
    return n;
  }
  void Delete(int32_t n) { QueueDeletion(pending, labels.DeleteLabel(st, n), n); }

  LabelFile labels;
  LabelFileState st;
  BrowseState browse;
  PendingLists pending;
  IndexFiles indexes;
};

class CrashRecoveryTest : public LabelFileTest {
 protected:
  std::map<string, string> Snapshot() const {
    std::map<string, string> all;
    for (const auto& f : std::filesystem::directory_iterator(dir.path()))
      all[f.path().filename().string()] = FileBytes(f.path().filename().string());
    return all;
  }
  void Restore(const std::map<string, string>& files) {
    for (const auto& f : std::filesystem::directory_iterator(dir.path()))
      std::filesystem::remove(f.path());
    for (const auto& [name, bytes] : files) PutFileBytes(name, bytes);
  }

  // Every live label of `p`'s file has each of its entries in the index
  // of that order, the indexes hold nothing else, and each is in key order.
  void ExpectIndexesHoldExactlyTheLabels(Program& p) {
    EXPECT_EQ(IndexesVersusLabels(p.labels, p.st), "");
  }
};

// The table: a crash at each write of an entry run (three saves, one of
// them reusing a freed record after a deletion), then of the merge that
// ends it, and at each write of the next open's healing.
TEST_F(CrashRecoveryTest, ACrashAtAnyWriteLosesNoSavedLabel) {
  labels.Close();
  Restore({});
  std::map<string, string> base;
  {
    Program p(trap, fs, work);
    p.Open();
    p.labels.Create(p.st);
    for (const char* name : {"ADAMS", "BAKER", "CLARK", "DAVIS", "EVANS"})
      p.Save(MakeLabel(name, "NY", "10001", "555-0100", "87-02-01", {"CLUB", "", "X"}));
    p.indexes.RebuildIndexes();
  }
  base = Snapshot();
  const int32_t kDeleted = 12;  // CLARK

  // Returns the labels whose save or delete returned before the crash.
  auto run = [&](Program& p, std::vector<string>* saved, bool* deleted) {
    p.Delete(kDeleted);
    *deleted = true;
    for (const char* name : {"FOSTER", "GRANT", "HAYES"}) {
      p.Save(MakeLabel(name, "TX", "75001", "", "  -  -  ", {"NEW"}));
      saved->push_back(name);
    }
    p.indexes.RebuildIndexes();
  };

  // How many writes the run makes when nothing goes wrong.
  Restore(base);
  int total = 0;
  {
    Program p(trap, fs, work);
    p.Open();
    const int before = fs.calls(FileCall::kWrite);
    std::vector<string> saved;
    bool deleted = false;
    run(p, &saved, &deleted);
    total = fs.calls(FileCall::kWrite) - before;
  }
  ASSERT_GT(total, 10);

  for (int crash_at = 1; crash_at <= total; ++crash_at) {
    SCOPED_TRACE(::testing::Message() << "crash at write " << crash_at << " of " << total);
    Restore(base);
    std::vector<string> saved;
    bool deleted = false;
    {
      Program p(trap, fs, work);
      p.Open();
      int writes = 0;
      fs.watch = [&](FileCall kind, const string&) {
        if (kind == FileCall::kWrite && ++writes == crash_at) throw SimulatedCrash{};
      };
      try {
        run(p, &saved, &deleted);
      } catch (const SimulatedCrash&) {
      }
      fs.watch = nullptr;
    }
    Program again(trap, fs, work);
    const bool healed = again.Open();
    // Stopped at the first write (the unsorted mark) the run changed
    // nothing; stopped at any later one, up to the merge's last (the mark
    // taken off), the file is found out of step.
    EXPECT_EQ(healed, crash_at > 1);
    ExpectIndexesHoldExactlyTheLabels(again);
    std::set<string> live;
    for (int32_t n = kFirstLabelRecord; n <= again.st.HighestRecord; ++n) {
      const LabelRecord r = again.labels.ReadRecord(n);
      if (!r.IsDeleted()) live.insert(r.Field(1).substr(0, r.Field(1).find(' ')));
    }
    for (const char* name : {"ADAMS", "BAKER", "DAVIS", "EVANS"}) EXPECT_TRUE(live.count(name));
    for (const string& name : saved) EXPECT_TRUE(live.count(name)) << name;
    if (deleted) {
      EXPECT_FALSE(live.count("CLARK"));
    }
    EXPECT_EQ(again.st.RecordCount, static_cast<int32_t>(live.size()));
    // Healed once, the file is in step: the next open costs nothing more.
    again.labels.Close();
    Program third(trap, fs, work);
    EXPECT_FALSE(third.Open());
  }
}

// Esc in the error box during a merge ends the program with an index cut
// short; the next open makes it whole again.
TEST_F(CrashRecoveryTest, AMergeGivenUpOnIsMadeWholeAtTheNextOpen) {
  for (const char* name : {"ADAMS", "BAKER", "CLARK"}) Save(MakeLabel(name, "NY", "10001"));
  indexes.RebuildIndexes();
  Save(MakeLabel("DAVIS", "NY", "10002"));
  fs.Fail(FileCall::kWrite, err::kDiskFull, 1, 1, ".XGX");
  trap.answers.push_back(TrapAnswer::kGoOn);  // as far as the index can tell
  indexes.RebuildIndexes();
  fs.ClearFaults();
  EXPECT_TRUE(indexes.in_doubt);
  EXPECT_EQ(RecordBytes(1, 135, 142), "UNSORTED");
  // A later merge that goes well does not take the mark off.
  Save(MakeLabel("EVANS", "NY", "10003"));
  indexes.RebuildIndexes();
  EXPECT_EQ(RecordBytes(1, 135, 142), "UNSORTED");
  labels.Close();

  Program p(trap, fs, work);
  EXPECT_TRUE(p.Open());
  EXPECT_EQ(p.st.IndexEntryCounts[1], 5);
  ExpectIndexesHoldExactlyTheLabels(p);
  EXPECT_EQ(p.labels.ReadRecord(1).bytes[135], ' ');
}

// A header from elsewhere that does not fit its file: the indexes are made
// for the session, the label file is left byte for byte.
TEST_F(CrashRecoveryTest, CountsBeyondTheLabelsAreHealedWithoutTouchingTheLabelFile) {
  for (const char* name : {"ADAMS", "BAKER"}) Save(MakeLabel(name, "NY", "10001"));
  indexes.RebuildIndexes();
  st.IndexEntryCounts[2] = 7;  // more ZIP entries than labels
  labels.WriteEntryCounts(st.IndexEntryCounts, /*in_step=*/true);
  labels.Close();
  const string before = FileBytes("TEST.LKF");
  Program p(trap, fs, work);
  EXPECT_TRUE(p.Open());
  EXPECT_EQ(p.st.IndexEntryCounts[2], 2);
  ExpectIndexesHoldExactlyTheLabels(p);
  EXPECT_EQ(FileBytes("TEST.LKF"), before);
}

// Counts below what the labels give (a program that saved without healing
// first, then merged and took the mark off) are found by the labels
// themselves, whichever count it is.
TEST_F(CrashRecoveryTest, CountsBelowTheLabelsAreFoundAndHealed) {
  for (const char* name : {"ADAMS", "BAKER", "CLARK"})
    Save(MakeLabel(name, "NY", "10001", "", "  -  -  ", {"CLUB"}));
  indexes.RebuildIndexes();
  const LabelFileState in_step = st;
  struct Case {
    const char* what;
    std::function<void(LabelFileState&)> damage;
  } cases[] = {
      {"sort-line count", [](LabelFileState& s) { s.IndexEntryCounts[0] = 1; }},
      {"keyword count", [](LabelFileState& s) { s.IndexEntryCounts[5] = 2; }},
      {"record count", [](LabelFileState& s) { s.RecordCount = 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LabelFileState damaged = in_step;
    c.damage(damaged);
    labels.WriteHeader(damaged);
    labels.WriteEntryCounts(damaged.IndexEntryCounts, /*in_step=*/true);
    Program p(trap, fs, work);
    labels.Close();
    EXPECT_TRUE(p.Open());
    EXPECT_EQ(p.st.RecordCount, 3);
    ExpectIndexesHoldExactlyTheLabels(p);
    p.labels.Close();
    labels.Open("B:TEST.LKF");
  }
}

// A clean open of a file in step reads the header and looks at the index
// files' lengths; it writes nothing.
TEST_F(CrashRecoveryTest, ACleanOpenWritesNothing) {
  for (const char* name : {"ADAMS", "BAKER"}) Save(MakeLabel(name, "NY", "10001"));
  indexes.RebuildIndexes();
  labels.Close();
  Program p(trap, fs, work);
  const int writes = fs.calls(FileCall::kWrite);
  EXPECT_FALSE(p.Open());
  EXPECT_EQ(fs.calls(FileCall::kWrite), writes);
}

// The regenerated indexes are the ones the merge builds for the same
// labels, entry for entry (equal key parts may stand in either order).
TEST_F(CrashRecoveryTest, RegenerationGivesWhatTheMergeGives) {
  const char* names[] = {"MILLER", "ADAMS", "  ", "ZED", "ADAMS", "BROWN"};
  int k = 0;
  for (const char* name : names) {
    const string zip = k % 2 ? "10001" : "";
    Save(MakeLabel(name, k % 3 ? "CA" : "", zip, k % 2 ? "" : "555-01",
                   k == 2 ? "  -  -  " : "87-01-0" + std::to_string(k),
                   {k % 2 ? "A" : "", "B", "", k == 3 ? "B" : ""}));
    ++k;
  }
  Delete(12);
  indexes.RebuildIndexes();
  std::array<std::multiset<string>, 6> merged;
  for (int order = 0; order < 6; ++order)
    for (const string& e : Entries(order)) merged[order].insert(e);
  const auto merged_counts = st.IndexEntryCounts;
  ASSERT_TRUE(indexes.RegenerateIndexes());
  EXPECT_EQ(st.IndexEntryCounts, merged_counts);
  for (int order = 0; order < 6; ++order) {
    std::multiset<string> regenerated;
    for (const string& e : Entries(order)) regenerated.insert(e);
    EXPECT_EQ(regenerated, merged[order]) << kIndexExtensions[order];
  }
}

}  // namespace
}  // namespace qs::testing
