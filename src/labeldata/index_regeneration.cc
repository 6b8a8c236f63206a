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
#include <utility>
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
// for the sort one 16-byte key each: the first 12 key bytes as a
// big-endian number (zeros past the key's end) over the entry's place.
// Both arrays are left unfilled: every slot used is written before it is
// read.
struct EntryTable {
  static constexpr int kHead = 12;
  // Entries are moved in copies of this fixed size (at least the longest
  // entry), each overwriting the spare end of the one before.
  static constexpr int kCopyBytes = 40;
  static_assert(std::ranges::max(kIndexEntryLength) <= kCopyBytes);
  struct Key {
    uint64_t a, b;  // b: key bytes 8-11 above the entry's place
    uint32_t at() const { return static_cast<uint32_t>(b); }
  };
  EntryTable(int entry_length, size_t capacity)
      : e(entry_length),
        keylen(entry_length - 4),
        // Room past the last entry for a whole head or copy to be loaded.
        data(new uint8_t[capacity * entry_length + kCopyBytes]),
        keys(new Key[capacity]),
        capacity(capacity) {
    const int head = std::min(keylen, kHead);
    mask_a = head >= 8 ? ~uint64_t{0} : ~(~uint64_t{0} >> (8 * head));
    mask_b = head <= 8 ? 0 : ~(~uint64_t{0} >> (8 * (head - 8)));
  }
  // An entry: `key` (klen bytes), the first two characters of `tail`, and
  // the record number.
  template <int klen>
  void Add(const uint8_t* key, const uint8_t* tail, const uint8_t* number) {
    uint8_t* at = data.get() + count * e;
    std::memcpy(at, key, klen);
    std::memcpy(at + klen, tail, 2);
    std::memcpy(at + klen + 2, number, 4);
    uint64_t a, b;
    std::memcpy(&a, at, 8);
    std::memcpy(&b, at + 8, 8);
    keys[count] = {__builtin_bswap64(a) & mask_a, (__builtin_bswap64(b) & mask_b) | count};
    ++count;
  }
  // Puts `keys` in ascending order of the entries' key parts (unsigned
  // bytes) and, for equal key parts, in the order the entries were added:
  // a byte-wise radix sort of the first 12 key bytes, all digit counts
  // taken in one sweep and passes over a byte that all entries share left
  // out; then, for longer keys, each run of entries equal in those 12
  // bytes sorted stably by the rest.
  // `spare` (count keys or more) is scratch for the passes; one is shared
  // by the six tables, so its pages are paid for once.
  void Sort(std::unique_ptr<Key[]>& spare, size_t& spare_size) {
    const int digits = std::min(keylen, kHead);
    std::vector<std::array<size_t, 256>> counts(digits);
    for (size_t i = 0; i < count; ++i) {
      const Key& k = keys[i];
      for (int pos = 0; pos < digits; ++pos) ++counts[pos][Digit(k, pos)];
    }
    for (int pos = digits - 1; pos >= 0; --pos) {
      std::array<size_t, 256>& c = counts[pos];
      if (std::find(c.begin(), c.end(), count) != c.end()) continue;
      size_t sum = 0;
      for (size_t& d : c) sum += std::exchange(d, sum);
      if (spare_size < count) {
        spare.reset(new Key[count]);
        spare_size = count;
      }
      for (size_t i = 0; i < count; ++i) spare[c[Digit(keys[i], pos)]++] = keys[i];
      keys.swap(spare);
      std::swap(capacity, spare_size);
    }
    if (keylen > kHead) {
      const uint8_t* base = data.get();
      const size_t rest = static_cast<size_t>(keylen - kHead);
      auto less = [&](const Key& x, const Key& y) {
        return std::memcmp(base + static_cast<size_t>(x.at()) * e + kHead,
                           base + static_cast<size_t>(y.at()) * e + kHead, rest) < 0;
      };
      Key* k = keys.get();
      for (size_t i = 0; i < count;) {
        size_t j = i + 1;
        while (j < count && k[j].a == k[i].a && (k[j].b >> 32) == (k[i].b >> 32)) ++j;
        if (j - i > 1) std::stable_sort(k + i, k + j, less);
        i = j;
      }
    }
  }
  // Hands the entries in sorted order to `write(bytes, length, offset)` in
  // blocks of a bounded size; stops at the first write that fails.
  template <typename Write>
  bool WriteSorted(Write write) const {
    constexpr size_t kBlockEntries = 2048;
    std::unique_ptr<uint8_t[]> block(new uint8_t[kBlockEntries * e + kCopyBytes]);
    const uint8_t* base = data.get();
    for (size_t first = 0; first < count; first += kBlockEntries) {
      const size_t n = std::min(kBlockEntries, count - first);
      for (size_t i = 0; i < n; ++i)
        std::memcpy(block.get() + i * e, base + static_cast<size_t>(keys[first + i].at()) * e,
                    kCopyBytes);
      if (!write(block.get(), static_cast<int64_t>(n * e), static_cast<int64_t>(first * e)))
        return false;
    }
    return true;
  }
  static size_t Digit(const Key& k, int pos) {
    return pos < 8 ? (k.a >> (8 * (7 - pos))) & 255 : (k.b >> (8 * (15 - pos))) & 255;
  }
  int e;
  int keylen;
  std::unique_ptr<uint8_t[]> data;
  std::unique_ptr<Key[]> keys;
  size_t capacity;
  size_t count = 0;
  uint64_t mask_a = 0, mask_b = 0;
};

// The entries of one live label record, by the rules of BuildIndexEntry,
// taken straight from the record's bytes (this runs for every label): for
// each, `sink.template operator()<klen>(order, key, tail)` with the key
// part's field (klen bytes) and the field whose first two characters end
// it.
template <typename Sink>
void VisitEntries(const uint8_t* r, Sink&& sink) {
  auto at = [r](int field) { return r + kFields[field].offset; };
  auto blank = [&](int field, int width) { return Blank(at(field), width); };
  const uint8_t* sort2 = at(1);  // first two characters of the sort line
  if (!blank(1, 30)) sink.template operator()<30>(0, at(1), at(2));
  if (!blank(6, 4)) sink.template operator()<4>(1, at(6), sort2);
  if (!blank(7, 10)) sink.template operator()<10>(2, at(7), sort2);
  if (!blank(8, 15)) sink.template operator()<15>(3, at(8), sort2);
  if (std::memcmp(at(10), kEmptyActionDate.data(), kEmptyActionDate.size()) != 0)
    sink.template operator()<8>(4, at(10), sort2);
  for (int k = 11; k <= 14; ++k)
    if (!blank(k, 10)) sink.template operator()<10>(5, at(k), sort2);
}

void AddEntries(const uint8_t* r, int32_t n, std::vector<EntryTable>& out) {
  const auto number = EncodeSingleInt(n);
  VisitEntries(r, [&]<int klen>(int order, const uint8_t* key, const uint8_t* tail) {
    out[order].template Add<klen>(key, tail, number.data());
  });
}

bool IsDeletedRecord(const uint8_t* r) {
  return std::memcmp(r + kFields[15].offset, kDeletedMark.data(), kDeletedMark.size()) == 0;
}

}  // namespace

bool IndexFiles::IndexesOutOfStep() {
  if (labels_.unsorted_on_open() || labels_.header_out_of_step()) return true;
  const int64_t labels = file_.RecordCount;
  for (int order = 0; order < kIndexCount; ++order) {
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
  return !CountsMatchTheLabels();
}

// Counts below what the labels give are left by a program that changed the
// file without healing it first and then merged; only the labels show them.
bool IndexFiles::CountsMatchTheLabels() {
  const int32_t highest = file_.HighestRecord;
  std::vector<uint8_t> block(static_cast<size_t>(kBlockRecords) * kLabelRecordLength);
  std::array<int64_t, 6> counts{};
  int64_t live = 0;
  for (int32_t first = kFirstLabelRecord; first <= highest; first += kBlockRecords) {
    const int want = static_cast<int>(std::min<int64_t>(kBlockRecords, highest - first + 1));
    const int got = labels_.ReadRecords(first, want, block.data());
    // Labels that cannot be read cannot be judged: they are taken as they
    // are, as the browser takes them.
    if (got < want) return true;
    for (int k = 0; k < got; ++k) {
      const uint8_t* r = block.data() + static_cast<size_t>(k) * kLabelRecordLength;
      if (IsDeletedRecord(r)) continue;
      ++live;
      VisitEntries(r, [&]<int>(int order, const uint8_t*, const uint8_t*) { ++counts[order]; });
    }
  }
  if (live != file_.RecordCount) return false;
  for (int order = 0; order < 6; ++order)
    if (counts[order] != file_.IndexEntryCounts[order]) return false;
  return true;
}

bool IndexFiles::RegenerateIndexes() {
  CloseIndex();
  if (labels_.read_only()) {
    // Made again only where the index files can be written; without, the
    // file is browsed with the indexes it has.
    for (int order = 0; order < kIndexCount; ++order) {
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
  for (int order = 0; order < kIndexCount; ++order)
    entries.emplace_back(kIndexEntryLength[order],
                         static_cast<size_t>(slots) * (order == kKeywordIndex ? 4 : 1));
  std::vector<uint8_t> block(static_cast<size_t>(kBlockRecords) * kLabelRecordLength);
  int32_t live = 0;
  for (int32_t first = kFirstLabelRecord; first <= highest; first += kBlockRecords) {
    const int want = static_cast<int>(std::min<int64_t>(kBlockRecords, highest - first + 1));
    const int got = labels_.ReadRecords(first, want, block.data());
    for (int k = 0; k < got; ++k) {
      const uint8_t* r = block.data() + static_cast<size_t>(k) * kLabelRecordLength;
      if (IsDeletedRecord(r)) continue;
      ++live;
      AddEntries(r, first + k, entries);
    }
    if (got < want) break;
  }

  bool ok = true;
  std::array<int32_t, kIndexCount> counts{};
  std::unique_ptr<EntryTable::Key[]> spare;
  size_t spare_size = 0;
  for (int order = 0; order < kIndexCount; ++order) {
    const int e = kIndexEntryLength[order];
    EntryTable& table = entries[order];
    table.Sort(spare, spare_size);
    const int64_t bytes = static_cast<int64_t>(table.count) * e;
    counts[order] = static_cast<int32_t>(table.count);
    RecordFile f(labels_.fs());
    const bool written =
        Guarded(trap_, loc::kRegenerateOpen + order,
                [&] { OpenIndexFile(f, IndexName(order), e); }) &&
        table.WriteSorted([&](const uint8_t* p, int64_t n, int64_t at) {
          return Guarded(trap_, loc::kRegenerateWrite + order, [&] { f.WriteAt(at, p, n); });
        }) &&
        Guarded(trap_, loc::kRegenerateCut + order, [&] { f.CutTo(bytes); }) &&
        Guarded(trap_, loc::kRegenerateSync + order, [&] { f.Sync(); });
    table = EntryTable(e, 0);
    if (!written) {
      ok = false;
      counts[order] = 0;
    }
  }

  file_.IndexEntryCounts = counts;
  file_.RecordCount = live;
  // The header is set right where this system's own mark says a program
  // ended before sorting its changes in (or this one failed to). A header that merely does not fit
  // (a file made elsewhere, or damaged) is left byte for byte as it is:
  // the counts hold for this session and are written with the first change.
  if (!labels_.read_only() && (labels_.unsorted_on_open() || labels_.marked())) {
    labels_.WriteHeader(file_);
    labels_.WriteEntryCounts(counts, /*in_step=*/ok);
  }
  in_doubt = !ok;
  pending_.Clear();
  pending_.DeletedRecords.fill(0);
  pending_.DeletedCount = 0;
  browse_.JustAccessed = 0;
  return true;
}

}  // namespace qs
