// The free list in record 9 of a label file: bytes 243-244 hold the slot
// count 0-100 (16-bit LE) followed by 8 blanks; slot k holds a deleted
// label's record number (16-bit LE) at SlotOffset(k). Slots 1..count form
// a stack: the slot pushed last is taken first.
#pragma once
#include <cstdint>

#include "labeldata/file_format.h"
#include "labeldata/label_record.h"

namespace qs {

// Byte offset of slot k (1-100) in record 9.
int FreeSlotOffset(int k);
// The slot count as stored (may be out of range in a damaged file).
int FreeSlotCount(const LabelRecord& rec9);
void SetFreeSlotCount(LabelRecord& rec9, int count);
int32_t FreeSlot(const LabelRecord& rec9, int k);
// Puts `n` into slot k and blanks the rest of the field that holds it.
void SetFreeSlot(LabelRecord& rec9, int k, int32_t n);

}  // namespace qs
