// The encodings of the system's files, in one place: 16-bit little-endian
// integers (free list, print settings, help preference record, the screen
// save buffer's words) and the 4-byte single of the label and index files.
//
// The single (not IEEE): bytes 0-2 the
// low, middle and high mantissa bytes, bit 7 of byte 2 the sign, byte 3 the
// exponent biased by 128 (0 means the value 0). Value =
// +-(2^23 + m) / 2^24 * 2^(e - 128). 1 is 00 00 00 81, 9 is 00 00 10 84,
// 10 is 00 00 20 84.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace qs {

// 16-bit little-endian: low byte first.
inline uint16_t DecodeUint16(const uint8_t* at) {
  return static_cast<uint16_t>(at[0] | (at[1] << 8));
}
inline int16_t DecodeInt16(const uint8_t* at) { return static_cast<int16_t>(DecodeUint16(at)); }
// Stores the low 16 bits of `value` (two's complement for a negative one).
inline void EncodeInt16(uint8_t* at, int value) {
  at[0] = static_cast<uint8_t>(value & 0xFF);
  at[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

std::array<uint8_t, 4> EncodeSingle(double value);
double DecodeSingle(const uint8_t* bytes);

// Whole numbers, as record numbers and counts are stored. Decoding rounds
// to the nearest whole number and clamps to the int32 range.
std::array<uint8_t, 4> EncodeSingleInt(int32_t value);
int32_t DecodeSingleInt(const uint8_t* bytes);
// The four bytes as a std::string (for index entries, which are strings).
std::string SingleIntBytes(int32_t value);

}  // namespace qs
