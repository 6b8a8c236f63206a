/*
 * Splits saving a label into choosing its record and then storing and queuing it, with
 * SaveNewLabel running both for callers that already hold the label.
 */
#include "labeldata/label_save.h"

#include "labeldata/index_files.h"

namespace qs {

RecordSlot AllocateSlot(LabelFile& labels, const LabelFileState& st) {
  RecordSlot slot;
  // The flag filled in here must stay paired with the number, because StoreLabel is later handed
  // both.
  slot.record = labels.AllocateRecord(st, &slot.from_free_list);
  return slot;
}

void StoreAndQueue(LabelFile& labels, LabelFileState& st, PendingLists& pending,
                   RecordSlot slot, const LabelRecord& label) {
  if (labels.StoreLabel(st, slot.record, label, slot.from_free_list))
    QueueAddition(pending, label, slot.record);
}

int32_t SaveNewLabel(LabelFile& labels, LabelFileState& st, PendingLists& pending,
                     const LabelRecord& label) {
  const RecordSlot slot = AllocateSlot(labels, st);
  StoreAndQueue(labels, st, pending, slot, label);
  return slot.record;
}

}  // namespace qs
