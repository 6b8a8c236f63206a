// In-place sort and search over tables of fixed-length records in a buffer,
// and byte copies (files are reached through platform/record_file.h). Nothing here touches the
// screen or shows a message; results come back as status words (0 success).
// No routine checks that offsets stay inside the buffer: the caller keeps
// the table, the swap area and the boundary stack within it.
#pragma once
#include <cstdint>
#include <string_view>

namespace qs {

// Status words of the toolkit: 0 success, 1-3 per routine.
constexpr int kStatusOk = 0;
constexpr int kStatusEmpty = 1;
constexpr int kStatusNotFound = 2;
constexpr int kStatusOutOfOrder = 3;
constexpr int kStatusBadOperation = 3;

// Sorts `count` records of `reclen` bytes at buffer+base into ascending
// order of the key slice (keylen bytes from column keycol, counted from 1),
// comparing unsigned bytes; not stable. The swap area (reclen bytes) is at
// buffer+swap; the boundary stack (16-bit record numbers) follows it
// unless `stack` is given, in which case the stack lives there. The stack
// needs room for count + 1 entries (count - 1 are reached when all keys are
// equal). Returns the deepest stack depth reached (0 for count < 2 or a
// count beyond 16 bits, which leave everything untouched).
int SortRecords(int keycol, int keylen, uint8_t* buffer, int swap, int base,
                int reclen, int count, uint16_t* stack = nullptr);

// Removes the record equal to `key` (first key.size() bytes) from the sorted
// table. Status 0 removed, 2 none equal, 3 table out of order; the table is
// unchanged unless 0. A key longer than reclen matches nothing.
int RemoveSortedRecord(std::string_view key, uint8_t* buffer, int base, int count,
                       int reclen);

// Status 0, or 1 when the string is empty (nothing copied).
int CopyStringToBuffer(std::string_view s, uint8_t* buffer, int offset);

// Overlap-safe copy.
void MoveBytes(const uint8_t* source, int source_offset, int length, uint8_t* target,
               int target_offset);

}  // namespace qs
