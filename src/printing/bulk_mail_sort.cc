/*
 * Collects the chosen labels' keys into a sorted file, or keeps a set found on disk, and then
 * walks that file to hand out one label at a time. Build leaves the result on disk; Restart
 * measures the file afresh and resets the walk, and Next carries on from the sweep and position
 * kept in the object. Reads go through a one-block cache that is valid only for the file now open.
 * Labels are reported through the browse state's RecordNumber, which the caller must read before
 * the next step overwrites it.
 */
#include "printing/bulk_mail_sort.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "console/key_menu.h"
#include "labeldata/index_files.h"
#include "labeldata/label_file.h"
#include "labeldata/coding.h"
#include "labeldata/group_cursor.h"
#include "labeldata/sort_line_walk.h"
#include "platform/drives.h"
#include "printing/group_replay.h"
#include "printing/print_locations.h"

namespace qs {
namespace {

constexpr int kEntry = kBulkEntryLength;
// 341 entries of 12 bytes are 4092 bytes, the most whole entries that fit in 4096.
constexpr int kBlockEntries = 341;  // about 4 KB a read
// Indexed by sweep_, so the order here is the order in which the marked entries are handed out.
constexpr uint8_t kSweepMarks[3] = {'5', '3', '1'};

}  // namespace

std::string BulkMailSort::FileName() const {
  return CompanionName(sys_.file().LabelFileName, kBulkExtension);
}

bool BulkMailSort::OpenFile() {
  file_.Close();
  // Cached entries belong to the file just closed; 0 makes EntryAt read again.
  block_first_ = 0;
  return Guarded(sys_.program_trap, loc::kBulkOpen,
                 [&] { file_.Open(ResolveFileName(FileName(), sys_.fs), kEntry); });
}

int64_t BulkMailSort::FileEntries() {
  int64_t length = 0;
  Guarded(sys_.program_trap, loc::kBulkLength, [&] { length = file_.Length(); });
  // The division drops a part entry at the end: 100 bytes count as 8 entries. A length call that
  // is given up leaves 0, an empty set.
  return length / kEntry;
}

bool BulkMailSort::AskReuse() {
  const Menu<bool> menu = {
      {.key = keys::kReturn,
       .box = {24, 1, 6, "Return"},
       .caption = {{{24, 13, "Bulk-sort new group"}}},
       .action = [] { return std::optional(false); }},
      {.key = "R",
       .box = {24, 37, 1, "R"},
       .caption = {{{24, 43, "Re-use previous bulk-sorted label set"}}},
       .action = [] { return std::optional(true); }},
  };
  return RunMenu(sys_.con, menu, {24, 9});
}

void BulkMailSort::Build(BulkSelection selection) {
  std::string path, run_path;
  Guarded(sys_.program_trap, loc::kBulkRunOpen, [&] {
    path = ResolveFileName(FileName(), sys_.fs);
    run_path = ResolveFileName(CompanionName(sys_.file().LabelFileName, ".BMR"), sys_.fs);
  });
  // Must come before the new build, which uses the same scratch name.
  RemoveLeftovers(path, run_path);
  OpenFile();
  int64_t length = 0;
  if (file_.IsOpen())
    Guarded(sys_.program_trap, loc::kBulkLength, [&] { length = file_.Length(); });
  if (length > 0) {
    // The file has its name only once complete: what is there is a set.
    if (AskReuse()) {
      // The file stays open on this path, so Restart reads the set without opening it again.
      count_ = length / kEntry;
      sys_.browse().BulkMode = 2;
      return;
    }
    // Closed before the delete, so that no open handle is left on the file being removed.
    file_.Close();
    Guarded(sys_.program_trap, loc::kBulkDelete, [&] { DeleteHostFile(path, sys_.fs); });
  }
  file_.Close();
  count_ = 0;
  std::unique_ptr<AtomicFile> fresh;
  if (!path.empty() && Guarded(sys_.program_trap, loc::kBulkOpen, [&] {
        fresh = std::make_unique<AtomicFile>(sys_.fs, path);
      })) {
    // The builder refers to *fresh, so it lives in this inner block and is destroyed before fresh
    // is reset. Its complete() has its final value only after Finish, whose last flush can still
    // fail.
    BulkSortFileBuilder builder(sys_.program_trap, sys_.fs, *fresh, run_path, run_keys);
    Collect(selection, builder);
    count_ = builder.Finish();
    // A set that lost a write the user went on after is never given the
    // name: a later run would offer it for re-use.
    if (!builder.complete() ||
        !Guarded(sys_.program_trap, loc::kBulkPlace, [&] { fresh->Commit(); }))
      count_ = 0;
  }
  fresh.reset();
  // Opens whatever now stands under the set's own name, after the temporary's object has been let
  // go.
  OpenFile();
  sys_.browse().BulkMode = 2;
}

void BulkMailSort::RemoveLeftovers(const std::string& path, const std::string& run_path) {
  // The path is empty when resolving the names was given up; there is then nothing to look for.
  if (path.empty()) return;
  RemoveStaleTemporaries(sys_.fs, path);
  if (sys_.fs.Info(run_path).exists)
    Guarded(sys_.program_trap, loc::kBulkRunDelete, [&] { DeleteHostFile(run_path, sys_.fs); });
}

void BulkMailSort::Collect(BulkSelection selection, BulkSortFileBuilder& builder) {
  if (selection == BulkSelection::kAllLabels)
    CollectAllLabels(builder);
  else
    CollectGroup(builder);
}

void BulkMailSort::CollectGroup(BulkSortFileBuilder& builder) {
  // The collection is no step of the user's search: a C on the record
  // screen stays offered (or not) as it was.
  const SearchGroup& g = sys_.browse().group;
  // Taken before the walk, which runs on the same browse state as the user's search and may change
  // the flag.
  const bool continuing = g.ContinueSearch != 0;
  for (std::optional<int32_t> n = FirstGroupMember(sys_); n; n = NextGroupMember(sys_)) {
    const std::string key = BuildBulkEntry(sys_.labels.ReadRecord(*n), *n);
    builder.Add(reinterpret_cast<const uint8_t*>(key.data()));
  }
  GroupCursor cursor(sys_.indexes, sys_.browse());
  if (continuing)
    cursor.Resume();
  else
    cursor.Stop();
}

// All labels in the order of the sort-line index.
void BulkMailSort::CollectAllLabels(BulkSortFileBuilder& builder) {
  SortLineWalk walk(sys_.fs, sys_.program_trap,
                    {loc::kBulkSortLineOpen, loc::kBulkSortLineRead, loc::kBulkSortLineRead});
  // Without a sort-line index nothing is added, and the build ends with an empty set.
  if (!walk.Open(sys_.file(), /*create=*/false)) return;
  while (const std::optional<int32_t> n = walk.Next()) {
    const std::string key = BuildBulkEntry(sys_.labels.ReadRecord(*n), *n);
    builder.Add(reinterpret_cast<const uint8_t*>(key.data()));
  }
}

// Returns a pointer into block_, good only until the next call that refills it. With count_ 400
// and entries 1-341 cached, asking for 342 misses: it reads min(341, 400 - 342 + 1) = 59 entries
// from byte 341 * 12 = 4092.
const uint8_t* BulkMailSort::EntryAt(int64_t pos) {
  if (block_first_ == 0 || pos < block_first_ || pos >= block_first_ + block_count_) {
    block_.resize(static_cast<size_t>(kBlockEntries) * kEntry);
    const int64_t want = std::min<int64_t>(kBlockEntries, count_ - pos + 1);
    int64_t moved = 0;
    Guarded(sys_.program_trap, loc::kBulkRead,
            [&] { moved = file_.ReadAt((pos - 1) * kEntry, block_.data(), want * kEntry); });
    block_first_ = pos;
    block_count_ = moved / kEntry;
    // Not even one whole entry came in. The cache is marked empty so that a later call does not
    // take the old bytes for entries.
    if (block_count_ == 0) {
      block_first_ = 0;
      return nullptr;
    }
  }
  return block_.data() + static_cast<size_t>(pos - block_first_) * kEntry;
}

bool BulkMailSort::LabelPresent(int32_t n) {
  // The range is checked first, so a number from a stale or damaged entry never reaches
  // ReadRecord.
  if (n < kFirstLabelRecord || n > last_record_) return false;
  return !sys_.labels.ReadRecord(n).IsDeleted();
}

bool BulkMailSort::Restart() {
  if (!file_.IsOpen() && !OpenFile()) return false;
  block_first_ = 0;
  // Counted from the file and not taken from Build, so the walk covers what is really there.
  count_ = FileEntries();
  last_record_ = sys_.file().HighestRecord;
  // The last usable record is the smaller of the recorded highest number and the whole records in
  // the file. A negative length leaves the recorded number alone.
  const int64_t length = sys_.labels.Length();
  if (length >= 0)
    last_record_ = static_cast<int32_t>(
        std::min<int64_t>(last_record_, length / kLabelRecordLength));
  sweep_ = 0;
  // Advance steps before it looks, so 0 makes entry 1 the first one examined.
  pos_ = 0;
  return Advance();
}

bool BulkMailSort::Next() { return Advance(); }

// Resumes behind the entry last handed out and moves to the next sweep when the file is used up.
// Marks 1, 5, 3, 5 in file order give entries 2 and 4, then 3, then 1. Once sweep_ is 3 further
// calls return false until Restart.
bool BulkMailSort::Advance() {
  while (sweep_ < 3) {
    while (++pos_ <= count_) {
      const uint8_t* e = EntryAt(pos_);
      if (e == nullptr) {
        pos_ = count_;  // the file ended early: this sweep is over
        break;
      }
      if (e[kBulkMarkByte] != kSweepMarks[sweep_]) continue;
      const int32_t n = DecodeSingleInt(e + kBulkKeyPart);
      if (!LabelPresent(n)) continue;
      sys_.browse().RecordNumber = n;
      return true;
    }
    ++sweep_;
    pos_ = 0;
  }
  return false;
}

}  // namespace qs
