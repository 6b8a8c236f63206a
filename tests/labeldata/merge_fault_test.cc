// Faults injected into the file layer in the middle of a merge reach the
// trap at the failing call; a retry repeats only that call and the merge
// ends exactly as an undisturbed one.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "labeldata/index_files.h"
#include "labeldata/label_fixture.h"
#include "labeldata/locations.h"
#include "platform/io_error.h"

namespace qs::testing {
namespace {

using std::string;

class MergeFaultTest : public LabelFileTest {
 protected:
  // 1300 labels merged (so the sort-line index spans three chunks), then
  // 60 new labels and 20 deletions pending.
  void Prepare() {
    for (int i = 0; i < 1300; ++i) {
      if (pending.PendingAdds == PendingLists::kMaxAdds) indexes.RebuildIndexes();
      Save(MakeLabel("NAME" + std::to_string(i * 7919 % 1300), "S" + std::to_string(i % 9),
                     std::to_string(10000 + i)));
    }
    indexes.RebuildIndexes();
    for (int i = 0; i < 60; ++i) Save(MakeLabel("ADDED" + std::to_string(i), "NY", "55555"));
    for (int n = 20; n < 40; ++n) Delete(n);
  }
  // Keeps the prepared state, runs an undisturbed merge for reference, and
  // puts the prepared state back.
  void MergeForReference() {
    saved_pending = pending;
    saved_counts = st.IndexEntryCounts;
    for (const char* ext : kIndexExtensions) saved_files.push_back(FileBytes(string("TEST") + ext));
    indexes.RebuildIndexes();
    clean = AllIndexBytes();
    clean_counts = st.IndexEntryCounts;
    clean_sort_index = Entries(0);
    Restore();
  }
  void Restore() {
    pending = saved_pending;
    st.IndexEntryCounts = saved_counts;
    for (int i = 0; i < 6; ++i) PutFileBytes(string("TEST") + kIndexExtensions[i], saved_files[i]);
    trap.calls.clear();
  }
  string AllIndexBytes() {
    string all;
    for (int order = 0; order < 6; ++order)
      for (const auto& e : Entries(order)) all += e;
    return all;
  }
  PendingLists saved_pending;
  std::array<int32_t, 6> saved_counts{};
  std::vector<string> saved_files;
  string clean;
  std::array<int32_t, 6> clean_counts{};
  std::vector<string> clean_sort_index;
  // Fails the `nth` operation of the given kind on `file` once.
  void FailOnce(const string& file, bool is_write, int nth, int code) {
    fs.Fail(is_write ? FileCall::kWrite : FileCall::kRead, code, nth, 1, file);
  }
};

TEST_F(MergeFaultTest, RetryAfterAFailedChunkCompletesTheMerge) {
  Prepare();
  MergeForReference();

  struct Case {
    const char* name;
    const char* file;
    bool is_write;
    int nth;
    int code;
    int location;
  };
  const Case cases[] = {
      {"second chunk read", ".XSX", false, 2, err::kDeviceIo, loc::kTransferReadChunk},
      {"second chunk write", ".XSX", true, 2, err::kDiskFull, loc::kTransferWriteChunk},
      {"additions write", ".XGX", true, 4, err::kWriteProtected, loc::kTransferWriteAdditions},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restore();
    FailOnce(c.file, c.is_write, c.nth, c.code);
    indexes.RebuildIndexes();
    fs.ClearFaults();
    ASSERT_EQ(trap.calls.size(), 1u);
    EXPECT_EQ(trap.calls[0], std::make_pair(c.code, c.location));
    EXPECT_EQ(st.IndexEntryCounts, clean_counts);
    EXPECT_EQ(AllIndexBytes(), clean);
  }
}

// Going on after a failed write leaves a count that names only entries
// actually written, and they are still in order.
TEST_F(MergeFaultTest, GoingOnAfterAFailedWriteCountsOnlyWhatWasWritten) {
  Prepare();
  MergeForReference();
  FailOnce(".XSX", true, 2, err::kDiskFull);
  trap.answers = {TrapAnswer::kGoOn};
  indexes.RebuildIndexes();
  fs.ClearFaults();
  ASSERT_EQ(trap.calls.size(), 1u);
  // The count names the first chunk's entries, as a clean merge has them.
  const auto entries = Entries(0);
  ASSERT_GT(entries.size(), 0u);
  EXPECT_LE(entries.size(), 600u);
  EXPECT_EQ(entries, std::vector<string>(clean_sort_index.begin(),
                                         clean_sort_index.begin() + entries.size()));
  for (int order = 1; order < 6; ++order)
    EXPECT_EQ(st.IndexEntryCounts[order], clean_counts[order]) << "the others were merged";
}

}  // namespace
}  // namespace qs::testing
