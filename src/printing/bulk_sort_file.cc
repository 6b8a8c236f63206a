/*
 * Sorts keys in memory, spills full runs to a scratch file when there are too many, and writes the
 * merged result with its group marks. Entries go from Add into the sorter, from there directly or
 * through MergeRuns to Emit, and then to the output buffer and the grouper, which calls back into
 * Mark. Indexes are entry numbers in the output; flushed_ divides those on disk from those still
 * in the buffer. Call Finish once after the last Add, and ask complete() only then.
 */
#include "printing/bulk_sort_file.h"

#include <algorithm>
#include <cstring>
#include <queue>
#include <utility>

#include "printing/print_locations.h"

namespace qs {
namespace {

constexpr int kEntry = 12;
// Entries moved by one read or write: about 4 KB.
constexpr int kBlockEntries = 341;
// The output buffer is flushed at 4096 entries, 49152 bytes; the larger it is, the more marks are
// set in memory instead of by a write of their own.
constexpr int kOutBlockEntries = 4096;

}  // namespace

// The run size is rounded up to whole batches of 100 and is at least one batch: 250 becomes 300,
// and 0 becomes 100.
BulkSortFileBuilder::BulkSortFileBuilder(ErrorTrap& trap, FileSystem& fs, AtomicFile& out,
                                         std::string run_path, int run_keys)
    : trap_(trap),
      fs_(fs),
      out_(out),
      run_path_(std::move(run_path)),
      // Runs hold whole batches, so each batch is sorted as the merge sorts it.
      run_keys_(std::max(1, (run_keys + kBulkBatchKeys - 1) / kBulkBatchKeys) *
                kBulkBatchKeys),
      run_file_(fs),
      grouper_([this](int64_t i, uint8_t m) { Mark(i, m); }) {}

template <typename Call>
void BulkSortFileBuilder::Step(int location, Call&& call) {
  // The flag is never set back, so one failed step spoils the set even if all later ones succeed.
  if (!Guarded(trap_, location, std::forward<Call>(call))) complete_ = false;
}

BulkSortFileBuilder::~BulkSortFileBuilder() {
  // Still open only when Finish did not get as far as closing it. A destructor must not throw, so
  // a failed delete is swallowed.
  if (run_file_.IsOpen()) {
    run_file_.Close();
    try {
      DeleteHostFile(run_path_, fs_);
    } catch (const IoError&) {
    }
  }
}

void BulkSortFileBuilder::Add(const uint8_t* entry) {
  sorter_.Add(entry);
  if (sorter_.size() >= run_keys_) SpillRun();
}

void BulkSortFileBuilder::SpillRun() {
  if (!run_file_.IsOpen()) {
    // A scratch file left by an earlier run that ended early is replaced.
    Step(loc::kBulkRunOpen, [&] {
      if (HostFileLength(run_path_, fs_) > 0) DeleteHostFile(run_path_, fs_);
      run_file_.Open(run_path_, kEntry);
    });
  }
  const std::vector<BulkRunKey>& keys = sorter_.Sort();
  std::vector<uint8_t> block(static_cast<size_t>(kBlockEntries) * kEntry);
  // Runs lie end to end in the scratch file; start and the count are in entries, not bytes.
  const int64_t start = spilled_;
  for (size_t i = 0; i < keys.size(); i += kBlockEntries) {
    const size_t n = std::min(keys.size() - i, static_cast<size_t>(kBlockEntries));
    for (size_t k = 0; k < n; ++k) BulkEntryBytes(keys[i + k], block.data() + k * kEntry);
    Step(loc::kBulkRunWrite, [&] {
      run_file_.WriteAt(spilled_ * kEntry, block.data(), static_cast<int64_t>(n) * kEntry);
    });
    // Advances even when the write was given up, so later runs keep their places and complete_
    // alone records the loss.
    spilled_ += static_cast<int64_t>(n);
  }
  runs_.push_back({start, spilled_ - start});
}

void BulkSortFileBuilder::Emit(const uint8_t* entry) {
  // Buffered before the grouper sees it, because the grouper may call Mark at once and Mark needs
  // the entry in place. Flushing comes last, so marks set by this call still land in memory.
  out_buf_.insert(out_buf_.end(), entry, entry + kEntry);
  grouper_.Add(emitted_++, entry);
  if (out_buf_.size() >= static_cast<size_t>(kOutBlockEntries) * kEntry) Flush();
}

void BulkSortFileBuilder::Mark(int64_t index, uint8_t mark) {
  // With flushed_ at 4096, entry 4100 is changed in the buffer at entry offset 4, while entry 4090
  // needs a one-byte write within the 12 bytes from 49080.
  if (index >= flushed_) {
    out_buf_[static_cast<size_t>(index - flushed_) * kEntry + kBulkMarkByte] = mark;
    return;
  }
  Step(loc::kBulkMarkWrite, [&] { out_.WriteAt(index * kEntry + kBulkMarkByte, &mark, 1); });
}

void BulkSortFileBuilder::Flush() {
  if (out_buf_.empty()) return;
  Step(loc::kBulkWrite, [&] {
    out_.WriteAt(flushed_ * kEntry, out_buf_.data(), static_cast<int64_t>(out_buf_.size()));
  });
  // Moves on even after a failed write; otherwise Mark would compute wrong buffer offsets for the
  // entries that follow.
  flushed_ += static_cast<int64_t>(out_buf_.size() / kEntry);
  out_buf_.clear();
}

// Merges the sorted runs. Among equal key parts the later run comes first:
// it holds the later batches.
void BulkSortFileBuilder::MergeRuns() {
  struct Reader {
    int64_t next, end;
    std::vector<uint8_t> buf;
    int pos = 0, have = 0;
  };
  std::vector<Reader> readers;
  readers.reserve(runs_.size());
  for (const Run& r : runs_)
    readers.push_back({r.start, r.start + r.count,
                       std::vector<uint8_t>(static_cast<size_t>(kBlockEntries) * kEntry)});
  // True when the reader's current entry exists (refilling as needed).
  auto ready = [&](Reader& r) {
    if (r.pos < r.have) return true;
    if (r.next >= r.end) return false;
    const int64_t want = std::min<int64_t>(kBlockEntries, r.end - r.next);
    int64_t moved = 0;
    Step(loc::kBulkRunRead,
         [&] { moved = run_file_.ReadAt(r.next * kEntry, r.buf.data(), want * kEntry); });
    r.have = static_cast<int>(moved / kEntry);
    r.pos = 0;
    // A read that moved nothing (given up, or a short file) ends the run.
    r.next = r.have > 0 ? r.next + r.have : r.end;
    return r.have > 0;
  };
  auto current = [](Reader& r) { return r.buf.data() + static_cast<size_t>(r.pos) * kEntry; };

  using Head = std::pair<uint64_t, int>;  // key part, run
  // The queue puts its greatest element on top, so the comparison is turned round to bring out the
  // smallest key. Heads (7, run 0), (5, run 1) and (5, run 2) come out as run 2, run 1, run 0.
  auto after = [](const Head& a, const Head& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  };
  // Holds at most one head for each run: a run is popped, emitted and pushed again with its next
  // key.
  std::priority_queue<Head, std::vector<Head>, decltype(after)> heads(after);
  for (int i = 0; i < static_cast<int>(readers.size()); ++i)
    if (ready(readers[i])) heads.push({BulkKeyPart(current(readers[i])), i});
  while (!heads.empty()) {
    const int i = heads.top().second;
    heads.pop();
    Reader& r = readers[i];
    // Emitted before the reader moves on, since a refill in ready() overwrites the buffer this
    // entry lies in.
    Emit(current(r));
    ++r.pos;
    if (ready(r)) heads.push({BulkKeyPart(current(r)), i});
  }
}

int64_t BulkSortFileBuilder::Finish() {
  // Everything fitted into one run, so the scratch file is never made.
  if (runs_.empty()) {
    uint8_t e[kEntry];
    for (const BulkRunKey& k : sorter_.Sort()) {
      BulkEntryBytes(k, e);
      Emit(e);
    }
  } else {
    // The rest becomes the last run, which keeps the rule that a higher run number means later
    // batches.
    if (sorter_.size() > 0) SpillRun();
    MergeRuns();
  }
  // The grouper may still mark held-back entries here, so it finishes before the last flush.
  grouper_.Finish();
  Flush();
  if (run_file_.IsOpen()) {
    run_file_.Close();
    // Guarded and not Step: a scratch file that cannot be deleted does not make the finished set
    // incomplete.
    Guarded(trap_, loc::kBulkRunDelete, [&] { DeleteHostFile(run_path_, fs_); });
  }
  return emitted_;
}

}  // namespace qs
