// SeekIndex and the browser's reads of the open index.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "labeldata/index_files.h"
#include "labeldata/locations.h"
#include "platform/drives.h"

namespace qs {

bool IndexReader::Open(const LabelFileState& file, int order, ErrorTrap& trap,
                       int open_location, int length_location) {
  entry_length_ = kIndexEntryLength[order];
  count_ = 0;
  if (!Guarded(trap, open_location,
               [&] { OpenIndexFile(file_, file.IndexFileNames[order], entry_length_); }))
    return false;
  int64_t in_file = 0;
  Guarded(trap, length_location, [&] { in_file = file_.Length() / entry_length_; });
  count_ = static_cast<int32_t>(std::clamp<int64_t>(file.IndexEntryCounts[order], 0, in_file));
  return true;
}

std::string IndexReader::Entry(int32_t pos, ErrorTrap& trap, int location) {
  std::string entry(static_cast<size_t>(entry_length_), ' ');
  Guarded(trap, location, [&] { file_.Read(pos, reinterpret_cast<uint8_t*>(entry.data())); });
  return entry;
}

void IndexFiles::CloseIndex() {
  index_.Close();
  index_entry_length_ = 0;
  index_entries_in_file_ = 0;
}

std::string IndexFiles::ReadEntry(int32_t pos) {
  if (!index_.IsOpen() || pos < 1 || pos > index_entries_in_file_) return std::string();
  std::string entry(static_cast<size_t>(index_entry_length_), '\0');
  ++entry_reads;
  Guarded(trap_, loc::kReadIndexEntry, [&] {
    index_.Read(pos, reinterpret_cast<uint8_t*>(entry.data()));
  });
  return entry;
}

bool IndexFiles::ReadEntryLabel(int32_t pos, std::string* entry, LabelRecord* label) {
  *entry = ReadEntry(pos);
  const int32_t n = EntryRecordNumber(*entry);
  // An entry naming a record outside the labels of the file is skipped.
  if (n < kFirstLabelRecord || n > file_.HighestRecord) return false;
  *label = labels_.ReadRecord(n);
  return true;
}

// Reads entry `pos` into `entry` and tells whether it begins with `key`.
bool IndexFiles::EntryPrefixIs(int32_t pos, const std::string& key, std::string* entry) {
  *entry = ReadEntry(pos);
  return entry->size() >= key.size() && entry->compare(0, key.size(), key) == 0;
}

void IndexFiles::SeekIndex() {
  CloseIndex();
  SearchGroup& g = browse_.group;
  const int order = std::max(g.FirstItem(), 0);
  browse_.SortOrder = static_cast<int16_t>(order + 1);
  browse_.IndexCount = 0;
  const int e = kIndexEntryLength[order];
  const std::string name = IndexName(order);
  if (!Guarded(trap_, loc::kSeekOpenIndex,
               [&] { OpenIndexFile(index_, name, e); })) {
    browse_.ResultFlag = 1;
    return;
  }
  index_entry_length_ = e;
  Guarded(trap_, loc::kSeekIndexLength, [&] { index_entries_in_file_ = index_.Length() / e; });
  // The header's count, but never beyond the entries the file holds.
  browse_.IndexCount = static_cast<int32_t>(
      std::clamp<int64_t>(file_.IndexEntryCounts[order], 0, index_entries_in_file_));

  if (browse_.SeekMode == 1) return;
  const bool refind = browse_.SeekMode == 2;
  std::string key;
  if (refind) {
    const std::string& saved = browse_.SavedEntry;
    key = saved.size() >= 4 ? saved.substr(0, saved.size() - 4) : std::string();
  } else {
    key = g.SearchItems[order];
  }
  const int32_t count = browse_.IndexCount;
  int32_t lo = 1;
  // LastHit may come from a damaged hand-over: no overflow past INT32_MAX.
  if (!refind && g.ContinueSearch != 0)
    lo = static_cast<int32_t>(std::clamp<int64_t>(int64_t{g.LastHit} + 1, 1, INT32_MAX));

  // Lower bound: the first entry in lo..count whose beginning is not below
  // the key. Finding it by bisection keeps a search within log2(N) + 1
  // entry reads before the first candidate.
  int32_t first = count + 1;
  std::string entry;
  bool first_matches = false;
  // Going on after a hit, the entry just after it most often begins with
  // the key too; it is then the lower bound itself, and a walk through a
  // group costs one entry read a member instead of a bisection each.
  if (lo > 1 && lo <= count) {
    entry = ReadEntry(lo);
    first_matches = entry.compare(0, key.size(), key) == 0;
    if (first_matches) first = lo;
  }
  if (!first_matches) {
    int32_t l = lo, h = count;
    while (l <= h) {
      const int32_t mid = l + (h - l) / 2;
      std::string e_mid = ReadEntry(mid);
      const int c = e_mid.compare(0, key.size(), key);
      if (c < 0) {
        l = mid + 1;
      } else {
        h = mid - 1;
        first = mid;
        first_matches = c == 0;
        entry = std::move(e_mid);
      }
    }
  }
  if (first > count || !first_matches) {
    browse_.ResultFlag = 1;
    return;
  }

  const int32_t wanted = refind ? EntryRecordNumber(browse_.SavedEntry) : 0;
  for (int32_t mid = first;;) {
    const int32_t n = EntryRecordNumber(entry);
    if (n >= kFirstLabelRecord && n <= file_.HighestRecord) {
      if (refind) {
        if (n == wanted) {
          browse_.IndexPosition = mid;
          return;
        }
      } else if (InSearchGroup(g, labels_.ReadRecord(n))) {
        g.LastHit = mid;
        browse_.IndexPosition = mid;
        browse_.RecordNumber = n;
        return;
      }
    }
    if (mid >= count || !EntryPrefixIs(mid + 1, key, &entry)) break;
    ++mid;
  }
  browse_.ResultFlag = 1;
}

}  // namespace qs
