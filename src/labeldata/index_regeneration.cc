// Indexes that heal: the index files are derived from the label file, so
// when they may be out of step with it (a program ended between a change
// and the merge that sorts it in, or in the middle of a merge) they are
// made again from the labels. The labels are read once in blocks, the
// entries of each index are built in memory, sorted by key part and each
// file written once; the header then says the indexes are in step.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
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

// The entries of one index as they are built: back to back in `data`, and
// for the sort the first 16 key bytes of each as two numbers.
struct EntryTable {
  struct Key {
    uint64_t a, b;
    uint32_t at;
  };
  EntryTable(int entry_length, size_t capacity)
      : e(entry_length), data(new uint8_t[capacity * entry_length]) {
    keys.reserve(capacity);
  }
  // An entry: `key` (klen bytes), the first two characters of `tail`, and
  // the record number.
  void Add(const uint8_t* key, int klen, const uint8_t* tail, const uint8_t* number) {
    uint8_t* at = data.get() + keys.size() * e;
    std::memcpy(at, key, klen);
    std::memcpy(at + klen, tail, 2);
    std::memcpy(at + klen + 2, number, 4);
    // The first 16 key bytes, zeros past the key's end, as two big-endian
    // numbers.
    uint8_t head[16] = {};
    std::memcpy(head, at, std::min(e - 4, 16));
    uint64_t a, b;
    std::memcpy(&a, head, 8);
    std::memcpy(&b, head + 8, 8);
    keys.push_back({__builtin_bswap64(a), __builtin_bswap64(b),
                    static_cast<uint32_t>(keys.size())});
  }
  // The entries in ascending order of their key parts (unsigned bytes): a
  // byte-wise radix sort of the first 16 key bytes (passes over a byte
  // that all entries share are left out), then, for longer keys, each run
  // of entries equal in those 16 bytes sorted by the rest.
  std::vector<uint8_t> Sorted() {
    const int keylen = e - 4;
    const uint8_t* base = data.get();
    std::vector<Key> spare(keys.size());
    for (int pos = std::min(keylen, 16) - 1; pos >= 0; --pos) {
      const bool high = pos < 8;
      const int shift = 8 * (high ? 7 - pos : 15 - pos);
      auto digit = [high, shift](const Key& k) {
        return static_cast<size_t>(((high ? k.a : k.b) >> shift) & 255);
      };
      size_t count[257] = {};
      for (const Key& k : keys) ++count[digit(k) + 1];
      if (std::find(count + 1, count + 257, keys.size()) != count + 257) continue;
      for (int d = 1; d < 257; ++d) count[d] += count[d - 1];
      for (const Key& k : keys) spare[count[digit(k)]++] = k;
      keys.swap(spare);
    }
    if (keylen > 16) {
      for (size_t i = 0; i < keys.size();) {
        size_t j = i + 1;
        while (j < keys.size() && keys[j].a == keys[i].a && keys[j].b == keys[i].b) ++j;
        if (j - i > 1)
          std::sort(keys.begin() + i, keys.begin() + j, [&](const Key& x, const Key& y) {
            return std::memcmp(base + static_cast<size_t>(x.at) * e + 16,
                               base + static_cast<size_t>(y.at) * e + 16, keylen - 16) < 0;
          });
        i = j;
      }
    }
    std::vector<uint8_t> out(keys.size() * e);
    for (size_t i = 0; i < keys.size(); ++i)
      std::memcpy(out.data() + i * e, base + static_cast<size_t>(keys[i].at) * e, e);
    return out;
  }
  int e;
  std::unique_ptr<uint8_t[]> data;
  std::vector<Key> keys;
};

// The entries of one live label record, by the rules of BuildIndexEntry.
void AddEntries(const uint8_t* r, int32_t n, std::vector<EntryTable>& out) {
  const auto number = EncodeSingleInt(n);
  const uint8_t* num = number.data();
  const uint8_t* sort2 = r;  // first two characters of the sort line
  if (!Blank(r, 30)) out[0].Add(r, 30, r + 30, num);
  if (!Blank(r + 135, 4)) out[1].Add(r + 135, 4, sort2, num);
  if (!Blank(r + 140, 10)) out[2].Add(r + 140, 10, sort2, num);
  if (!Blank(r + 150, 15)) out[3].Add(r + 150, 15, sort2, num);
  if (std::memcmp(r + 195, kEmptyActionDate.data(), kEmptyActionDate.size()) != 0)
    out[4].Add(r + 195, 8, sort2, num);
  for (int k = 0; k < 4; ++k) {
    const uint8_t* kw = r + 203 + 10 * k;
    if (!Blank(kw, 10)) out[5].Add(kw, 10, sort2, num);
  }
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
        if (f.read_only()) return false;
      } catch (const IoError&) {
        return false;
      }
    }
  }

  const int32_t highest = file_.HighestRecord;
  const int64_t slots = std::max<int64_t>(0, highest - kFirstLabelRecord + 1);
  std::vector<EntryTable> entries;
  for (int order = 0; order < 6; ++order)
    entries.emplace_back(kIndexEntryLength[order],
                         static_cast<size_t>(slots) * (order == kKeywordIndex ? 4 : 1));
  std::vector<uint8_t> block(static_cast<size_t>(kBlockRecords) * kLabelRecordLength);
  int32_t live = 0;
  for (int32_t first = kFirstLabelRecord; first <= highest; first += kBlockRecords) {
    const int want = static_cast<int>(std::min<int64_t>(kBlockRecords, highest - first + 1));
    const int got = labels_.ReadRecords(first, want, block.data());
    for (int k = 0; k < got; ++k) {
      const uint8_t* r = block.data() + static_cast<size_t>(k) * kLabelRecordLength;
      if (std::memcmp(r + 243, kDeletedMark.data(), kDeletedMark.size()) == 0) continue;
      ++live;
      AddEntries(r, first + k, entries);
    }
    if (got < want) break;
  }

  bool ok = true;
  std::array<int32_t, 6> counts{};
  for (int order = 0; order < 6; ++order) {
    const int e = kIndexEntryLength[order];
    const std::vector<uint8_t> sorted = entries[order].Sorted();
    entries[order] = EntryTable(e, 0);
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
  for (auto& slot : pending_.adds) std::fill(slot.begin(), slot.end(), std::string());
  for (auto& slot : pending_.deletes) slot.fill(std::string());
  pending_.DeletedRecords.fill(0);
  pending_.DeletedCount = 0;
  browse_.JustAccessed = 0;
  return true;
}

}  // namespace qs
