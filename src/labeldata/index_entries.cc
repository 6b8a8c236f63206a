/*
 * Builds the index and bulk-sort entries of a label, queues them for the next merge, and tests
 * labels against a search group. An entry is a key part followed by the record number in four
 * bytes, and EntryRecordNumber reads that number back from the end. An empty string stands for no
 * entry throughout.
 */
#include <cstring>
#include <string>

#include "labeldata/index_files.h"
#include "labeldata/coding.h"

namespace qs {
namespace {

bool AllBlank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

}  // namespace

std::string KeyPart(int slot, const LabelRecord& label) {
  // Appended to the keys of slots 1-8, so equal values sort by the start of the sort line.
  const std::string sort2 = label.Field(1).substr(0, 2);
  switch (slot) {
    case 0: {
      const std::string s = label.Field(1);
      return AllBlank(s) ? "" : s + label.Field(2).substr(0, 2);
    }
    case 1: {
      const std::string st = label.Field(6).substr(0, 4);
      return AllBlank(st) ? "" : st + sort2;
    }
    case 2:
    case 3: {
      const std::string f = label.Field(slot == 2 ? 7 : 8);
      return AllBlank(f) ? "" : f + sort2;
    }
    case 4: {
      const std::string d = label.Field(10);
      return d == kEmptyActionDate ? "" : d + sort2;
    }
    case 5:
    case 6:
    case 7:
    case 8: {
      // Slots 5-8 read fields 11-14.
      const std::string k = label.Field(11 + slot - 5);
      return AllBlank(k) ? "" : k + sort2;
    }
    default:
      return "";
  }
}

std::string BuildIndexEntry(int slot, const LabelRecord& label, int32_t n) {
  const std::string key = KeyPart(slot, label);
  return key.empty() ? key : key + SingleIntBytes(n);
}

// Unlike an index entry, this is built even when the ZIP is blank.
std::string BuildBulkEntry(const LabelRecord& label, int32_t n) {
  return label.Field(7).substr(0, 5) + label.Field(1).substr(0, 2) + "1" + SingleIntBytes(n);
}

int32_t EntryRecordNumber(const std::string& entry) {
  if (entry.size() < 4) return 0;
  return DecodeSingleInt(reinterpret_cast<const uint8_t*>(entry.data()) + entry.size() - 4);
}

// A full queue leaves the label out without a report. All nine slots are written, empty ones too,
// so one position means the same label in every slot.
void QueueAddition(PendingLists& p, const LabelRecord& label, int32_t n) {
  if (p.PendingAdds < 0 || p.PendingAdds >= p.AddCapacity) return;
  for (int slot = 0; slot < 9; ++slot) p.adds[slot][p.PendingAdds] = BuildIndexEntry(slot, label, n);
  ++p.PendingAdds;
}

void QueueDeletion(PendingLists& p, const LabelRecord& label, int32_t n) {
  if (p.PendingDeletes < 0 || p.PendingDeletes >= PendingLists::kMaxDeletes) return;
  for (int slot = 0; slot < 9; ++slot)
    p.deletes[slot][p.PendingDeletes] = BuildIndexEntry(slot, label, n);
  p.DeletedRecords[p.PendingDeletes] = n;
  ++p.PendingDeletes;
  p.DeletedCount = p.PendingDeletes;
}

bool InSearchGroup(const SearchGroup& g, const LabelRecord& label) {
  if (label.IsDeleted()) return false;
  // Whether `item` begins the first `width` characters of field `n`.
  auto begins = [&label](int n, int width, const std::string& item) {
    // An empty item compares zero bytes and matches every label; one longer than the width never
    // matches.
    return item.size() <= static_cast<size_t>(width) &&
           std::memcmp(label.bytes.data() + kFields[n].offset, item.data(), item.size()) == 0;
  };
  for (int i = 0; i < 5; ++i)
    if (!begins(kSearchItemFields[i], SearchItemWidth(i), g.SearchItems[i])) return false;
  // One matching keyword of the four is enough, whereas the five items above must all match.
  for (int k = 11; k <= 14; ++k)
    if (begins(k, kFields[k].typed, g.SearchItems[5])) return true;
  return false;
}

}  // namespace qs
