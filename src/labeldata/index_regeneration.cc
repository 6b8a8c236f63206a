// Indexes that heal: the index files are derived from the label file, so
// when they may be out of step with it (a program ended between a change
// and the merge that sorts it in, or in the middle of a merge) they are
// made again from the labels. The labels are read once in blocks, the
// entries of each index are built in memory, sorted by key part and each
// file written once; the header then says the indexes are in step.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "labeldata/coding.h"
#include "labeldata/index_files.h"
#include "labeldata/locations.h"
#include "platform/drives.h"

namespace qs {
namespace {

constexpr int kBlockRecords = 512;

bool Blank(const uint8_t* p, int n) {
  for (int i = 0; i < n; ++i)
    if (p[i] != ' ') return false;
  return true;
}

// Appends an entry: `key` (klen bytes), then `tail` (tail_len bytes, the
// rest of the key part), then the record number.
void Append(std::vector<uint8_t>& out, const uint8_t* key, int klen, const uint8_t* tail,
            int tail_len, const std::array<uint8_t, 4>& number) {
  out.insert(out.end(), key, key + klen);
  out.insert(out.end(), tail, tail + tail_len);
  out.insert(out.end(), number.begin(), number.end());
}

// The entries of one live label record, by the rules of BuildIndexEntry.
void AppendEntries(const uint8_t* r, int32_t n, std::array<std::vector<uint8_t>, 6>& out) {
  const auto number = EncodeSingleInt(n);
  const uint8_t* sort2 = r;  // first two characters of the sort line
  if (!Blank(r, 30)) Append(out[0], r, 30, r + 30, 2, number);
  if (!Blank(r + 135, 4)) Append(out[1], r + 135, 4, sort2, 2, number);
  if (!Blank(r + 140, 10)) Append(out[2], r + 140, 10, sort2, 2, number);
  if (!Blank(r + 150, 15)) Append(out[3], r + 150, 15, sort2, 2, number);
  if (std::memcmp(r + 195, kEmptyActionDate.data(), kEmptyActionDate.size()) != 0)
    Append(out[4], r + 195, 8, sort2, 2, number);
  for (int k = 0; k < 4; ++k) {
    const uint8_t* kw = r + 203 + 10 * k;
    if (!Blank(kw, 10)) Append(out[5], kw, 10, sort2, 2, number);
  }
}

// The entries of `in` (E bytes each) in ascending order of their key parts.
std::vector<uint8_t> SortedEntries(const std::vector<uint8_t>& in, int e) {
  const size_t m = in.size() / e;
  const int keylen = e - 4;
  const int head = std::min(keylen, 8);
  struct Key {
    uint64_t head;
    uint32_t at;
  };
  std::vector<Key> keys(m);
  for (size_t i = 0; i < m; ++i) {
    const uint8_t* p = in.data() + i * e;
    uint64_t h = 0;
    for (int b = 0; b < 8; ++b) h = (h << 8) | (b < head ? p[b] : 0);
    keys[i] = {h, static_cast<uint32_t>(i)};
  }
  const uint8_t* base = in.data();
  std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
    if (a.head != b.head) return a.head < b.head;
    if (keylen <= 8) return false;
    return std::memcmp(base + static_cast<size_t>(a.at) * e + 8,
                       base + static_cast<size_t>(b.at) * e + 8, keylen - 8) < 0;
  });
  std::vector<uint8_t> out(in.size());
  for (size_t i = 0; i < m; ++i)
    std::memcpy(out.data() + i * e, base + static_cast<size_t>(keys[i].at) * e, e);
  return out;
}

}  // namespace

bool IndexFiles::IndexesOutOfStep() {
  if (labels_.unsorted_on_open() || labels_.header_out_of_step()) return true;
  const int64_t labels = file_.RecordCount;
  for (int order = 0; order < 6; ++order) {
    const int64_t count = file_.IndexEntryCounts[order];
    // A label has at most one entry in each index but the keyword one,
    // where it has one for each of its four keywords.
    if (count > (order == kKeywordIndex ? 4 * labels : labels)) return true;
    try {
      const FileInfo info = labels_.fs().Info(ResolveFileName(IndexName(order), labels_.fs()));
      if (info.size < count * kIndexEntryLength[order]) return true;
    } catch (const IoError&) {
      return true;
    }
  }
  return false;
}

bool IndexFiles::RegenerateIndexes() {
  CloseIndex();
  if (labels_.read_only()) {
    // Made again only where the index files can be written; without, the
    // file is browsed with the indexes it has.
    for (int order = 0; order < 6; ++order) {
      try {
        RecordFile f(labels_.fs());
        OpenIndexFile(f, IndexName(order), kIndexEntryLength[order]);
      } catch (const IoError&) {
        return false;
      }
    }
  }

  const int32_t highest = file_.HighestRecord;
  const int64_t slots = std::max<int64_t>(0, highest - kFirstLabelRecord + 1);
  std::array<std::vector<uint8_t>, 6> entries;
  for (int order = 0; order < 6; ++order)
    entries[order].reserve(static_cast<size_t>(slots) * kIndexEntryLength[order]);
  std::vector<uint8_t> block(static_cast<size_t>(kBlockRecords) * kLabelRecordLength);
  int32_t live = 0;
  for (int32_t first = kFirstLabelRecord; first <= highest; first += kBlockRecords) {
    const int want = static_cast<int>(std::min<int64_t>(kBlockRecords, highest - first + 1));
    const int got = labels_.ReadRecords(first, want, block.data());
    for (int k = 0; k < got; ++k) {
      const uint8_t* r = block.data() + static_cast<size_t>(k) * kLabelRecordLength;
      if (std::memcmp(r + 243, kDeletedMark.data(), kDeletedMark.size()) == 0) continue;
      ++live;
      AppendEntries(r, first + k, entries);
    }
    if (got < want) break;
  }

  bool ok = true;
  std::array<int32_t, 6> counts{};
  for (int order = 0; order < 6; ++order) {
    const int e = kIndexEntryLength[order];
    const std::vector<uint8_t> sorted = SortedEntries(entries[order], e);
    entries[order] = {};
    counts[order] = static_cast<int32_t>(sorted.size() / e);
    RecordFile f(labels_.fs());
    if (!Guarded(trap_, loc::kRegenerateOpen + order,
                 [&] { OpenIndexFile(f, IndexName(order), e); })) {
      ok = false;
      counts[order] = 0;
      continue;
    }
    const bool written =
        (sorted.empty() || Guarded(trap_, loc::kRegenerateWrite + order, [&] {
           f.WriteAt(0, sorted.data(), static_cast<int64_t>(sorted.size()));
         })) &&
        Guarded(trap_, loc::kRegenerateCut + order,
                [&] { f.CutTo(static_cast<int64_t>(sorted.size())); }) &&
        Guarded(trap_, loc::kRegenerateSync + order, [&] { f.Sync(); });
    if (!written) {
      ok = false;
      counts[order] = 0;
    }
  }

  file_.IndexEntryCounts = counts;
  file_.RecordCount = live;
  // The header is set right where this system's own mark says a program
  // ended before sorting its changes in. A header that merely does not fit
  // (a file made elsewhere, or damaged) is left byte for byte as it is:
  // the counts hold for this session and are written with the first change.
  if (!labels_.read_only() && labels_.unsorted_on_open()) {
    labels_.WriteHeader(file_);
    labels_.WriteEntryCounts(counts, /*in_step=*/ok);
  }
  in_doubt = !ok;
  pending_.PendingAdds = 0;
  pending_.PendingDeletes = 0;
  for (auto& slot : pending_.adds) slot.fill(std::string());
  for (auto& slot : pending_.deletes) slot.fill(std::string());
  pending_.DeletedRecords.fill(0);
  pending_.DeletedCount = 0;
  browse_.JustAccessed = 0;
  return true;
}

}  // namespace qs
