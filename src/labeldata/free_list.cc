/*
 * Reads and writes the slot count and 16-bit slots of the free list, mapping slot numbers onto ten
 * separate fields of the record.
 */
#include "labeldata/free_list.h"

#include "labeldata/coding.h"

namespace qs {
namespace {

// Slots by field: the first slot a field holds and the field's offset and
// width in the record.
struct SlotField {
  int first_slot;
  int offset;
  int width;
};
constexpr SlotField kSlotFields[] = {
    {1, 0, 30},    {16, 30, 30},  {31, 60, 30},  {46, 90, 30},  {61, 165, 30},
    {76, 150, 15}, {81, 203, 10}, {86, 213, 10}, {91, 223, 10}, {96, 233, 10},
};

// The last field starting at or below k wins, so the table must stay in ascending slot order.
const SlotField& FieldOf(int k) {
  const SlotField* f = &kSlotFields[0];
  for (const SlotField& s : kSlotFields)
    if (k >= s.first_slot) f = &s;
  return *f;
}

}  // namespace

// Slot 17 lies in the field starting at slot 16, offset 30, so it is at byte 32.
int FreeSlotOffset(int k) {
  const SlotField& f = FieldOf(k);
  return f.offset + 2 * (k - f.first_slot);
}

int FreeSlotCount(const LabelRecord& r) {
  return DecodeInt16(&r.bytes[kFreeListCountOffset]);
}

void SetFreeSlotCount(LabelRecord& r, int count) {
  EncodeInt16(&r.bytes[kFreeListCountOffset], count);
  for (int i = kFreeListCountOffset + 2; i < kLabelRecordLength; ++i) r.bytes[i] = ' ';
}

int32_t FreeSlot(const LabelRecord& r, int k) {
  return DecodeInt16(&r.bytes[FreeSlotOffset(k)]);
}

// Blanking wipes the higher slots of the same field: writing slot 16 clears slots 17-30, so slots
// are filled upwards.
void SetFreeSlot(LabelRecord& r, int k, int32_t n) {
  const SlotField& f = FieldOf(k);
  const int off = FreeSlotOffset(k);
  EncodeInt16(&r.bytes[off], n);
  for (int i = off + 2; i < f.offset + f.width; ++i) r.bytes[i] = ' ';
}

}  // namespace qs
