// Saving the label on the form and deleting the current label.
#pragma once
#include "console/system.h"

namespace qs {

// Reads the form back off the screen (comb cells become spaces on the
// screen too), stores it at a record from the free list or a new one, updates
// the header and the status column, and queues its index entries. With
// FileKind 1 only fills RecordBuffer and queues; with BulkMode 1 only queues
// the bulk-sort entry of RecordBuffer.
void SaveRecord(System& sys);

// The first part of SaveRecord: reads the form back into RecordBuffer
// (comb cells become spaces on the screen too), storing and queueing
// nothing. Transport stores a label copied to another label file itself.
void ReadRecordForm(System& sys);

// Deletes label RecordNumber: marks it, updates the header, frees its slot,
// queues its old entries and remembers it among the just-accessed labels.
// The screen is not changed.
void DeleteRecord(System& sys);

}  // namespace qs
