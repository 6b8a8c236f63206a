#include "console/record_save.h"

#include "console/record_locations.h"
#include "console/write_protect.h"

#include <string>

#include "console/merge_rule.h"
#include "console/record_form.h"
#include "console/status_column.h"
#include "labeldata/index_files.h"
#include "labeldata/label_record.h"
#include "labeldata/label_save.h"

namespace qs {
namespace {

// Every comb cell left in a field becomes a space in normal video, on the
// screen as in the label, so an empty position never reaches the file.
void ClearCombCells(System& sys, const FormPlace& f) {
  for (int col = f.col; col < f.col + f.width; ++col)
    if (sys.con.screen().at(f.row, col).ch == kCombCell)
      sys.con.Put(f.row, col, " ", sys.cs().NormalFg);
}

// Field `n` as it stands on the form, with the spaces the stored field
// carries beyond the form's width (city and state one, comment two).
std::string ReadField(System& sys, int n) {
  const FormPlace f = LabelFieldPlace(n);
  std::string text = sys.con.Read(f.row, f.col, f.width);
  text.resize(static_cast<size_t>(kFields[n].width), ' ');
  return text;
}

// The pending lists hold 100 groups of additions and 50 of deletions; the
// screens merge before they fill. Should a caller not have, the merge is
// made here rather than losing the label's entries. Not for FileKind 1:
// its entries belong to another label file's indexes, which only the
// transport knows how to merge into.
void MakeRoomForAddition(System& sys) {
  if (MergeDue(sys.pending, MergePoint::kBeforeAddition) && sys.browse().FileKind != 1)
    sys.indexes.RebuildIndexes();
}
void MakeRoomForDeletion(System& sys) {
  if (MergeDue(sys.pending, MergePoint::kBeforeDeletion)) sys.indexes.RebuildIndexes();
}

void QueueBulkEntry(System& sys) {
  PendingLists& p = sys.pending;
  const int g = p.PendingAdds;
  if (g < 0 || g >= PendingLists::kMaxAdds) return;
  p.adds[0][g] = BuildBulkEntry(sys.RecordBuffer, sys.browse().RecordNumber);
  for (int slot = 1; slot < 9; ++slot) p.adds[slot][g].clear();
  p.PendingAdds = g + 1;
}

}  // namespace

void SaveRecord(System& sys) {
  BrowseState& b = sys.browse();
  MakeRoomForAddition(sys);
  if (b.BulkMode == 1) {
    QueueBulkEntry(sys);
    return;
  }
  if (b.FileKind != 1 && RefusedAsReadOnly(sys, sys.shared_trap, loc::kSaveReadOnly)) return;
  if (b.FileKind == 1) {
    ReadRecordForm(sys);
    QueueAddition(sys.pending, sys.RecordBuffer, b.RecordNumber);
    return;
  }
  const RecordSlot slot = AllocateSlot(sys.labels, sys.file());
  b.RecordNumber = slot.record;
  ReadRecordForm(sys);
  StoreAndQueue(sys.labels, sys.file(), sys.pending, slot, sys.RecordBuffer);
  sys.con.Put(6, 61, sys.file().LastEditDate, sys.cs().HighlightFg);
  ShowRecordCount(sys);
}

void ReadRecordForm(System& sys) {
  LabelRecord& label = sys.RecordBuffer;
  label = LabelRecord();
  for (int n = 1; n <= 15; ++n) {
    const FormPlace place = LabelFieldPlace(n);
    if (place.comb) ClearCombCells(sys, place);
    label.SetField(n, ReadField(sys, n));
  }
}

void DeleteRecord(System& sys) {
  if (RefusedAsReadOnly(sys, sys.shared_trap, loc::kRecordDeleteReadOnly)) return;
  const int32_t n = sys.browse().RecordNumber;
  LabelFileState& file = sys.file();
  // Only a live label within the file is deleted: deleting one twice would
  // count it off twice and put its number on the free list twice, so two
  // later saves would share one record.
  if (n < kFirstLabelRecord || n > file.HighestRecord) return;
  if (sys.labels.ReadRecord(n).IsDeleted()) return;
  MakeRoomForDeletion(sys);
  const LabelRecord old = sys.labels.DeleteLabel(file, n);
  QueueDeletion(sys.pending, old, n);  // also notes n among the deleted records
}

}  // namespace qs
