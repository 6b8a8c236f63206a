// The 4-byte single of the label and index files (not IEEE): bytes 0-2 the
// low, middle and high mantissa bytes, bit 7 of byte 2 the sign, byte 3 the
// exponent biased by 128 (0 means the value 0). Value =
// +-(2^23 + m) / 2^24 * 2^(e - 128). 1 is 00 00 00 81, 9 is 00 00 10 84,
// 10 is 00 00 20 84.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace qs {

std::array<uint8_t, 4> EncodeSingle(double value);
double DecodeSingle(const uint8_t* bytes);

// Whole numbers, as record numbers and counts are stored. Decoding rounds
// to the nearest whole number and clamps to the int32 range.
std::array<uint8_t, 4> EncodeSingleInt(int32_t value);
int32_t DecodeSingleInt(const uint8_t* bytes);
// The four bytes as a std::string (for index entries, which are strings).
std::string SingleIntBytes(int32_t value);

}  // namespace qs
