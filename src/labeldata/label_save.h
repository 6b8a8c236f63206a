// Saving a new label, in the one order every saver keeps: the record it
// goes to (the top of the free list, or past the highest record), then the
// label stored with the header updated, then its index entries queued, only
// once the label's record is written (an entry for a record that a failed
// write left as it was would name whatever the record holds). The
// record screen reads its form between the first step and the others;
// transport and the command line save a label they already hold in one
// call.
#pragma once
#include <cstdint>

#include "labeldata/data_state.h"
#include "labeldata/label_file.h"
#include "labeldata/label_record.h"

namespace qs {

struct RecordSlot {
  int32_t record = 0;
  bool from_free_list = false;
};

// The record the next label goes to (LabelFile::AllocateRecord).
RecordSlot AllocateSlot(LabelFile& labels, const LabelFileState& st);
// Stores `label` in record `slot` and, when its record was written,
// queues its entries (a failure the trap throws queues nothing either).
void StoreAndQueue(LabelFile& labels, LabelFileState& st, PendingLists& pending,
                   RecordSlot slot, const LabelRecord& label);
// The three steps in one; the record number used.
int32_t SaveNewLabel(LabelFile& labels, LabelFileState& st, PendingLists& pending,
                     const LabelRecord& label);

}  // namespace qs
