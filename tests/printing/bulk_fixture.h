// The printing program's System on the scripted terminal (with the label
// manager's larger work buffer, so the fixture can merge index changes as
// the manager does before printing) and an empty label
// file B:BULK.LKF, labels saved with their index entries merged, and readers of
// the bulk-sort file B:BULK.BMS.
#pragma once
#include <string>
#include <vector>

#include "labeldata/index_files.h"
#include "labeldata/coding.h"
#include "printing/bulk_mail_sort.h"
#include "support/test_system.h"

namespace qs::testing {

struct BulkWorld {
  BulkWorld() : ts(kManagerWorkBufferBytes, TrapKind::kPrinting) {
    LabelFileState& st = sys().file();
    st.LabelFileName = "B:BULK.LKF";
    for (int i = 0; i < 6; ++i)
      st.IndexFileNames[i] = CompanionName(st.LabelFileName, kIndexExtensions[i]);
    sys().labels.Open(st.LabelFileName);
    sys().labels.Create(st);
  }

  System& sys() { return *ts.sys; }

  // Saves a label with this ZIP and sort line; returns its record number.
  int32_t Add(const std::string& zip, const std::string& sort) {
    LabelRecord r;
    r.SetField(1, sort);
    r.SetField(2, "1 MAIN STREET");
    r.SetField(7, zip);
    r.SetField(10, "  -  -  ");
    r.SetField(15, "01-25-1987");
    const int32_t n = sys().labels.SaveLabel(sys().file(), r);
    QueueAddition(sys().pending, sys().labels.ReadRecord(n), n);
    if (sys().pending.PendingAdds == PendingLists::kMaxAdds) Merge();
    return n;
  }
  void AddMany(int count, const std::string& zip, const std::string& sort) {
    for (int i = 0; i < count; ++i) Add(zip, sort);
  }
  // Merges pending index changes, as the label manager does before printing.
  void Merge() {
    const int16_t bulk = sys().browse().BulkMode;
    sys().browse().BulkMode = 0;
    sys().indexes.RebuildIndexes();
    sys().browse().BulkMode = bulk;
  }

  std::string BulkBytes() { return ts.ReadHostFile(ts.DrivePath('B', "BULK.BMS")); }
  // The marks of the file's entries, one character each.
  std::string Marks() {
    const std::string b = BulkBytes();
    std::string m;
    for (size_t i = 0; i + 12 <= b.size(); i += 12) m += b[i + 7];
    return m;
  }
  // The record numbers the set hands out, in order.
  std::vector<int32_t> HandOut(BulkMailSort& bulk) {
    std::vector<int32_t> out;
    for (bool more = bulk.Restart(); more; more = bulk.Next())
      out.push_back(sys().browse().RecordNumber);
    return out;
  }

  TestSystem ts;
};

// A 12-byte bulk entry.
inline std::string BulkEntry(const std::string& zip5, const std::string& sort2, char mark,
                             int32_t n) {
  return zip5 + sort2 + std::string(1, mark) + SingleIntBytes(n);
}

}  // namespace qs::testing
