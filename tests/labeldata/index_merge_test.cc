/*
 * Merges queued additions and deletions into sorted index files and checks the bytes left on disk.
 * Most tests save or delete labels through the fixture, which queues index entries in the pending
 * lists, then call RebuildIndexes and compare each index with entries built afresh from the live
 * labels. Others fill the lists or write an index file directly, to reach chunk borders, wrong
 * counts, the bulk-sort file or an index that cannot be opened. The label file, its state and the
 * pending lists are shared, so expectations on the indexes hold only once a merge has emptied the
 * queue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "labeldata/free_list.h"
#include "labeldata/index_files.h"
#include "labeldata/label_fixture.h"
#include "labeldata/locations.h"
#include "labeldata/coding.h"

namespace qs::testing {
namespace {

using std::string;
using std::vector;

// The last four bytes of an entry hold its record number; what stands before them is the part the
// index is sorted by. An entry shorter than four bytes would make the length wrap round, so empty
// entries must be left out beforehand.
string Key(const string& entry) { return entry.substr(0, entry.size() - 4); }
vector<string> Keys(const vector<string>& entries) {
  vector<string> out;
  for (const auto& e : entries) out.push_back(Key(e));
  return out;
}
// A multiset, so that repeated entries count: a label with the same keyword twice owns two entries
// equal in every byte, and losing one of them must show.
std::multiset<string> AsSet(const vector<string>& v) { return {v.begin(), v.end()}; }
// Compares key parts only, since the order among entries with equal keys is not something these
// tests fix.
bool KeyOrdered(const vector<string>& v) {
  return std::is_sorted(v.begin(), v.end(),
                        [](const string& a, const string& b) { return Key(a) < Key(b); });
}

class IndexMergeTest : public LabelFileTest {
 protected:
  // Writes `entries` as index `order` and records their count.
  void WriteIndex(int order, const vector<string>& entries) {
    string bytes;
    for (const auto& e : entries) bytes += e;
    PutFileBytes(string("TEST") + kIndexExtensions[order], bytes);
    // File and count are set together, as a merge leaves them; a test that wants them to disagree
    // changes the count afterwards.
    st.IndexEntryCounts[order] = static_cast<int32_t>(entries.size());
  }
  // Every entry the six indexes should hold for the live labels.
  vector<vector<string>> ExpectedFromLabels() {
    // One list for each index file. The keyword slots 5 to 8 all go into list 5, so a label adds
    // up to four entries there and at most one to each other list.
    vector<vector<string>> want(6);
    for (int32_t n = 10; n <= st.HighestRecord; ++n) {
      const LabelRecord r = labels.ReadRecord(n);
      if (r.IsDeleted()) continue;
      for (int slot = 0; slot < 9; ++slot) {
        const string e = BuildIndexEntry(slot, r, n);
        if (!e.empty()) want[std::min(slot, 5)].push_back(e);
      }
    }
    return want;
  }
  // Call this only after a merge: entries still waiting in the pending lists are in the labels but
  // not yet in the files, and would be reported as missing.
  void ExpectIndexesMatchLabels() {
    const auto want = ExpectedFromLabels();
    for (int order = 0; order < 6; ++order) {
      SCOPED_TRACE(order + 1);
      const auto got = Entries(order);
      EXPECT_EQ(AsSet(got), AsSet(want[order]));
      EXPECT_TRUE(KeyOrdered(got));
    }
  }
};

TEST_F(IndexMergeTest, NothingPendingChangesNoFile) {
  Save(MakeLabel("A"));
  // The save queued an addition; fresh lists drop it, so the label is in the file but the merge
  // has nothing to do.
  pending = PendingLists();
  const string before = FileBytes("TEST.LKF") + FileBytes("TEST.XSX");
  // Brings record 1 up to date with the state first, so that a later difference could only come
  // from the merge.
  labels.WriteHeader(st);
  const string header = FileBytes("TEST.LKF");
  indexes.RebuildIndexes();
  EXPECT_EQ(FileBytes("TEST.LKF"), header);
  EXPECT_EQ(FileBytes("TEST.XSX"), "");
  EXPECT_TRUE(trap.calls.empty());
}

TEST(IndexEntries, KeyPartsAndMissingEntries) {
  LabelRecord r = MakeLabel("SMITH JOHN", "NY", "10001", "555-1234", "87-01-15",
                            {"ACME", "", "ZED", "ACME"});
  // The length 4 is needed because the bytes begin with zeros, at which a plain C string would
  // end.
  const string n10("\x00\x00\x20\x84", 4);
  EXPECT_EQ(BuildIndexEntry(0, r, 10), "SMITH JOHN" + string(20, ' ') + "1 " + n10);
  EXPECT_EQ(BuildIndexEntry(1, r, 10), "NY  SM" + n10);
  EXPECT_EQ(BuildIndexEntry(2, r, 10), "10001     SM" + n10);
  EXPECT_EQ(BuildIndexEntry(3, r, 10), "555-1234       SM" + n10);
  EXPECT_EQ(BuildIndexEntry(4, r, 10), "87-01-15SM" + n10);
  EXPECT_EQ(BuildIndexEntry(5, r, 10), "ACME      SM" + n10);
  // The second keyword is empty, and an empty field gives an empty string in place of an entry.
  EXPECT_EQ(BuildIndexEntry(6, r, 10), "");
  // The first and fourth keywords are both ACME. An entry does not tell which keyword slot it came
  // from, so the two are the same bytes.
  EXPECT_EQ(BuildIndexEntry(8, r, 10), BuildIndexEntry(5, r, 10));
  EXPECT_EQ(BuildBulkEntry(r, 11), "10001SM1" + string("\x00\x00\x30\x84", 4));
  for (int slot = 0; slot < 9; ++slot) {
    const string e = BuildIndexEntry(slot, r, 10);
    if (!e.empty()) {
      EXPECT_EQ(static_cast<int>(e.size()), kIndexEntryLength[std::min(slot, 5)]);
    }
  }
  const LabelRecord blank = MakeLabel("");
  for (int slot : {0, 1, 2, 3, 4, 5}) EXPECT_EQ(BuildIndexEntry(slot, blank, 10), "") << slot;
  // A high record number must come back unchanged from its four-byte form.
  EXPECT_EQ(EntryRecordNumber(BuildIndexEntry(0, r, 31999)), 31999);
}

TEST_F(IndexMergeTest, SavesAndDeletesReachAllSixIndexes) {
  Save(MakeLabel("SMITH", "NY", "10001", "555", "87-01-01", {"ACME", "BETA", "ACME", "GAMMA"}));
  Save(MakeLabel("JONES", "CA", "", "", "  -  -  ", {"BETA"}));
  Save(MakeLabel("", "TX", "75001"));
  Save(MakeLabel("ADAMS", "", "", "777"));
  indexes.RebuildIndexes();
  // Empty fields account for the differences: the third label has no name, so the first index gets
  // 3 of 4; only two labels have a ZIP, and one has a real date. Keywords give 4 + 1 = 5, with the
  // repeated ACME counted twice.
  EXPECT_EQ(st.IndexEntryCounts, (std::array<int32_t, 6>{3, 3, 2, 2, 1, 5}));
  ExpectIndexesMatchLabels();
  EXPECT_EQ(pending.PendingAdds, 0);
  EXPECT_EQ(pending.adds[0][0], "");
  // The counts reach the header; the rest of record 1 stays.
  LabelFileState reread;
  labels.ReadHeader(reread);
  EXPECT_EQ(reread.IndexEntryCounts, st.IndexEntryCounts);
  EXPECT_EQ(RecordBytes(1, 58, 59), "  ");

  Delete(10);
  Delete(12);
  indexes.RebuildIndexes();
  // JONES and ADAMS remain. Neither has a ZIP or a date, so those indexes shrink to nothing, and
  // the one keyword left is BETA.
  EXPECT_EQ(st.IndexEntryCounts, (std::array<int32_t, 6>{2, 1, 0, 1, 0, 1}));
  ExpectIndexesMatchLabels();
  EXPECT_EQ(pending.DeletedRecords[0], 0);
}

// 1500 entries are read in chunks of 600, 600 and 300; additions and
// deletions spread over all three land in their sorted places.
TEST_F(IndexMergeTest, AcrossThreeChunks) {
  vector<string> existing;
  for (int i = 0; i < 1500; ++i) {
    char key[40];
    // Existing keys are even and added ones odd, so an addition never ties with an entry of the
    // file. The key is padded to 32 bytes, which with the record number makes the 36 of a
    // first-index entry.
    snprintf(key, sizeof key, "K%05d", 2 * i);
    string k = key;
    k.resize(32, ' ');
    existing.push_back(k + SingleIntBytes(10 + i));
  }
  WriteIndex(0, existing);
  std::mt19937 rng(3);
  vector<string> want = existing;
  for (int i = 0; i < 100; ++i) {
    char key[40];
    snprintf(key, sizeof key, "K%05d", static_cast<int>(2 * (rng() % 1500) + 1));
    string k = key;
    k.resize(32, ' ');
    const string e = k + SingleIntBytes(2000 + i);
    pending.adds[0][i] = e;
    want.push_back(e);
  }
  pending.PendingAdds = 100;
  for (int i = 0; i < 50; ++i) {
    // Takes entries 7, 37, 67 and so on up to 1477: 20 in the first chunk, 20 in the second and 10
    // in the last.
    const string e = existing[static_cast<size_t>(i) * 30 + 7];
    pending.deletes[0][i] = e;
    want.erase(std::find(want.begin(), want.end(), e));
  }
  pending.PendingDeletes = 50;
  indexes.RebuildIndexes();
  // 1500 + 100 - 50.
  ASSERT_EQ(st.IndexEntryCounts[0], 1550);
  const vector<string> got = Entries(0);
  // Two additions may draw the same odd key, and this sort leaves their order open. Keys are
  // therefore compared in sequence and whole entries as a set.
  std::sort(want.begin(), want.end(), [](const string& a, const string& b) { return Key(a) < Key(b); });
  EXPECT_EQ(Keys(got), Keys(want));
  EXPECT_EQ(AsSet(got), AsSet(want));
  EXPECT_TRUE(trap.calls.empty());
}

// A deletion may name an entry that is in the file or one still queued as an addition. In an
// unchanged edit the new entry can even equal the deleted one in every byte if the freed record is
// reused, and exactly one must survive.
TEST_F(IndexMergeTest, ChangesBeforeAMergeLeaveOneEntryPerIndex) {
  struct Case {
    const char* name;
    bool merged_first;  // the label is in the indexes before the changes
    vector<LabelRecord> versions;
  };
  const LabelRecord v1 = MakeLabel("BROWN", "MA", "02101", "111", "88-01-01", {"K1"});
  const LabelRecord v2 = MakeLabel("BROWNE", "ME", "04101", "222", "88-02-02", {"K2", "K3"});
  const LabelRecord v3 = MakeLabel("BROWNING", "MI", "48101", "", "  -  -  ", {"K4"});
  const Case cases[] = {
      {"unchanged edit", true, {v1, v1}},
      {"changed twice", true, {v1, v2, v3}},
      {"changed twice, never merged", false, {v1, v2, v3}},
      {"edited before its first merge", false, {v1, v2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    labels.Close();
    // Each case starts from an empty drive and empty lists, or entries and free records of the
    // case before would leak into it. The label file is closed before its files are removed, and
    // SetUp then makes a new one.
    for (const auto& f : std::filesystem::directory_iterator(dir.path()))
      std::filesystem::remove(f.path());
    pending = PendingLists();
    SetUp();
    // Shares every value with the first version except the name, so a deletion that matched too
    // loosely would take this label's entries and be noticed.
    Save(MakeLabel("OTHER", "MA", "02101", "111", "88-01-01", {"K1"}));
    int32_t n = Save(c.versions[0]);
    if (c.merged_first) indexes.RebuildIndexes();
    for (size_t i = 1; i < c.versions.size(); ++i) {
      Delete(n);
      n = Save(c.versions[i]);
    }
    indexes.RebuildIndexes();
    ExpectIndexesMatchLabels();
  }
}

// Many labels share a key part; deleting one removes that label's entry
// and no other.
TEST_F(IndexMergeTest, DeletingOneOfManyEqualKeys) {
  vector<int32_t> numbers;
  for (int i = 0; i < 40; ++i) numbers.push_back(Save(MakeLabel("SAME", "NY", "12345", "", "  -  -  ", {"ACME", "ACME"})));
  indexes.RebuildIndexes();
  Delete(numbers[17]);
  Delete(numbers[3]);
  indexes.RebuildIndexes();
  // Only the indexes these labels have entries in; the remaining two are empty here.
  for (int order : {0, 1, 2, 5}) {
    SCOPED_TRACE(order);
    std::set<int32_t> recs;
    for (const auto& e : Entries(order)) recs.insert(EntryRecordNumber(e));
    EXPECT_EQ(recs.count(numbers[17]) + recs.count(numbers[3]), 0u);
    EXPECT_EQ(recs.size(), 38u);
  }
  // 40 labels with two equal keywords give 80 entries. Each deleted label takes out both of its
  // own, leaving 76.
  EXPECT_EQ(st.IndexEntryCounts[5], 76);
}

// A long random run of saves, deletes, changes and merges, merged as the
// screens merge (at 100 pending additions or 50 deletions, and now and
// then): after every merge the six indexes hold exactly the entries of the
// live labels, the record count is the number of live labels and the free
// list names only deleted labels, each once.
TEST_F(IndexMergeTest, RandomEditingKeepsIndexesAndFreeListTrue) {
  const char* const kNames[] = {"SMITH", "JONES", "SMITH", "ADAMS", "SMALL", "", "ZED"};
  const char* const kWords[] = {"", "ACME", "ACME CO.", "DEALER", "acme"};
  // The fixed seed makes a failing run repeat on the same build.
  std::mt19937 rng(11);
  auto random_label = [&] {
    // The table is taken by reference so that it stays an array and std::size can count it.
    auto pick = [&](auto& table) { return std::string(table[rng() % std::size(table)]); };
    return MakeLabel(pick(kNames) + std::to_string(rng() % 3), rng() % 3 ? "NY" : "",
                     rng() % 2 ? std::to_string(10000 + rng() % 5) : "",
                     rng() % 2 ? "555-" + std::to_string(rng() % 4) : "",
                     rng() % 2 ? "87-0" + std::to_string(1 + rng() % 3) + "-01" : "  -  -  ",
                     {pick(kWords), pick(kWords), pick(kWords), pick(kWords)});
  };
  auto live = [&] {
    vector<int32_t> out;
    for (int32_t n = kFirstLabelRecord; n <= st.HighestRecord; ++n)
      if (!labels.ReadRecord(n).IsDeleted()) out.push_back(n);
    return out;
  };
  auto merge_and_check = [&] {
    indexes.RebuildIndexes();
    ExpectIndexesMatchLabels();
    EXPECT_EQ(st.RecordCount, static_cast<int32_t>(live().size()));
    const LabelRecord r9 = labels.ReadRecord(9);
    std::set<int32_t> free;
    // Free slots are numbered from 1.
    for (int k = 1; k <= FreeSlotCount(r9); ++k) {
      const int32_t n = FreeSlot(r9, k);
      EXPECT_TRUE(labels.ReadRecord(n).IsDeleted()) << "slot " << k << " names " << n;
      EXPECT_TRUE(free.insert(n).second) << n << " twice on the free list";
    }
  };
  // Stops at the first failure, since later steps would only report the same damage again.
  for (int step = 0; step < 1200 && !HasFailure(); ++step) {
    // The screens merge before either list would overflow (each change
    // queues one of both).
    if (pending.PendingAdds >= PendingLists::kMaxAdds - 1 ||
        pending.PendingDeletes >= PendingLists::kMaxDeletes - 1 || rng() % 40 == 0)
      merge_and_check();
    const vector<int32_t> now = live();
    // Half the steps save a new label, a quarter delete one and a quarter change one; with no live
    // label a save is the only choice.
    const int op = now.empty() ? 0 : static_cast<int>(rng() % 4);
    if (op <= 1) {
      Save(random_label());
    } else {
      const int32_t n = now[rng() % now.size()];
      Delete(n);
      if (op == 3) Save(random_label());  // a change: delete, then save anew
    }
  }
  // Checks what the last steps left queued.
  merge_and_check();
}

// 400 equal keyword entries: the sort's stack has room of its own, so the
// work buffer past the swap area is never written.
TEST_F(IndexMergeTest, LongRunsOfEqualKeysStayInsideTheBuffer) {
  for (int i = 0; i < 100; ++i) Save(MakeLabel("SAME", "", "", "", "  -  -  ", {"ACME", "ACME", "ACME", "ACME"}));
  indexes.RebuildIndexes();
  EXPECT_EQ(st.IndexEntryCounts[5], 400);
  // The 36 bytes from 31000 are left out because the sort may swap entries there, and 36 is the
  // length of the longest entry. The check counts on a buffer that starts out as zeros.
  for (int i = 31000 + 36; i < work.size(); ++i) ASSERT_EQ(work.bytes[i], 0) << i;
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(work.bytes[i], 0) << i;
  ExpectIndexesMatchLabels();
}

TEST_F(IndexMergeTest, FileShorterThanItsCount) {
  Save(MakeLabel("A"));
  Save(MakeLabel("C"));
  indexes.RebuildIndexes();
  st.IndexEntryCounts[0] = 5000;  // the header claims more than the file holds
  Save(MakeLabel("B"));
  indexes.RebuildIndexes();
  // A, B and C: the new count comes from the entries really found, not from the 5000 claimed.
  EXPECT_EQ(st.IndexEntryCounts[0], 3);
  EXPECT_EQ(Keys(Entries(0))[1].substr(0, 1), "B");
}

// With FileKind 1 the merge still updates the index files and the counts in memory, but leaves
// record 1 and the number of pending additions alone.
TEST_F(IndexMergeTest, ExportDestinationKeepsHeaderAndLists) {
  Save(MakeLabel("A", "NY"));
  const string header = RecordBytes(1);
  browse.FileKind = 1;
  indexes.RebuildIndexes();
  EXPECT_EQ(st.IndexEntryCounts[0], 1);
  EXPECT_EQ(st.IndexEntryCounts[1], 1);
  EXPECT_EQ(RecordBytes(1), header);
  EXPECT_EQ(pending.PendingAdds, 1) << "the caller resets it";
}

TEST_F(IndexMergeTest, BulkModeMergesSlotOneIntoTheBulkFile) {
  vector<string> want;  // the bulk-sort file does not exist yet
  for (int i = 0; i < 120; ++i) {
    // The product is reduced before the subtraction, so ZIPs fall from 99999 by 7 each time, to
    // 99306 for i = 99. The batch is thus queued in exactly reverse order and the merge must turn
    // it round.
    const string zip = std::to_string(99999 - i * 7 % 1000);
    const LabelRecord r = MakeLabel("N" + std::to_string(i), "", zip);
    if (i < 100) {
      pending.adds[0][i] = BuildBulkEntry(r, 10 + i);
      want.push_back(pending.adds[0][i]);
    }
  }
  pending.PendingAdds = 100;
  browse.BulkMode = 1;
  browse.IndexCount = 0;
  const string header = RecordBytes(1);
  indexes.RebuildIndexes();
  EXPECT_EQ(pending.PendingAdds, 0);
  EXPECT_EQ(browse.IndexCount, 0) << "the bulk sort keeps the count";
  EXPECT_EQ(RecordBytes(1), header);
  const string bytes = FileBytes("TEST.BMS");
  // 100 entries of 12 bytes: five of ZIP, two of the name, one more character and the four-byte
  // record number.
  ASSERT_EQ(bytes.size(), 1200u);
  vector<string> got;
  for (int i = 0; i < 100; ++i) got.push_back(bytes.substr(static_cast<size_t>(i) * 12, 12));
  EXPECT_EQ(AsSet(got), AsSet(want));
  EXPECT_TRUE(KeyOrdered(got));
}

// An index that cannot be opened (a directory in its place, or missing)
// goes to the trap and keeps its count.
TEST_F(IndexMergeTest, UnopenableIndexIsReported) {
  for (bool as_directory : {true, false}) {
    SCOPED_TRACE(as_directory ? "directory" : "missing");
    Save(MakeLabel("A", "NY"));
    indexes.RebuildIndexes();
    const int32_t st_count = st.IndexEntryCounts[1];
    std::filesystem::remove_all(HostPath("TEST.XGX"));
    if (as_directory) std::filesystem::create_directory(HostPath("TEST.XGX"));
    const int32_t sort_count = st.IndexEntryCounts[0];
    Save(MakeLabel("B", "CA"));
    trap.calls.clear();
    // Once its queue is empty the trap answers retry, which would repeat this failing open without
    // end; going on lets the merge pass to the other indexes.
    trap.answers = {TrapAnswer::kGoOn};
    indexes.RebuildIndexes();
    ASSERT_EQ(trap.calls.size(), 1u);
    EXPECT_EQ(trap.calls[0].second, loc::kOpenIndexFile);
    EXPECT_EQ(st.IndexEntryCounts[1], st_count);
    EXPECT_EQ(st.IndexEntryCounts[0], sort_count + 1);
    // Removes the directory, if there is one, and puts an empty index with a count of 0 in its
    // place, so the next round begins with file and count in agreement.
    std::filesystem::remove_all(HostPath("TEST.XGX"));
    PutFileBytes("TEST.XGX", "");
    st.IndexEntryCounts[1] = 0;
  }
}

}  // namespace
}  // namespace qs::testing
