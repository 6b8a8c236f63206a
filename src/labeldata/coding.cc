#include "labeldata/coding.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace qs {

std::array<uint8_t, 4> EncodeSingle(double value) {
  std::array<uint8_t, 4> out{0, 0, 0, 0};
  if (value == 0 || std::isnan(value)) return out;
  const bool negative = value < 0;
  int exp2 = 0;
  // value = frac * 2^exp2 with frac in [0.5, 1): frac = (2^23 + m) / 2^24.
  double frac = std::frexp(std::fabs(value), &exp2);
  double scaled = std::nearbyint(frac * 16777216.0);  // 2^24
  if (scaled >= 16777216.0) {  // rounding carried into the next power of two
    scaled = 8388608.0;
    ++exp2;
  }
  int biased = exp2 + 128;
  if (biased <= 0) return out;  // too small to hold: zero
  uint32_t mant;
  if (biased > 255 || std::isinf(value)) {  // too large: the largest value
    biased = 255;
    mant = 0x7FFFFF;
  } else {
    mant = static_cast<uint32_t>(scaled) - 0x800000u;
  }
  out[0] = static_cast<uint8_t>(mant & 0xFF);
  out[1] = static_cast<uint8_t>((mant >> 8) & 0xFF);
  out[2] = static_cast<uint8_t>(((mant >> 16) & 0x7F) | (negative ? 0x80 : 0));
  out[3] = static_cast<uint8_t>(biased);
  return out;
}

double DecodeSingle(const uint8_t* b) {
  if (b[3] == 0) return 0.0;
  const uint32_t mant = b[0] | (b[1] << 8) | ((b[2] & 0x7F) << 16);
  const double v = std::ldexp(static_cast<double>(0x800000u + mant), b[3] - 128 - 24);
  return (b[2] & 0x80) ? -v : v;
}

std::array<uint8_t, 4> EncodeSingleInt(int32_t value) {
  return EncodeSingle(static_cast<double>(value));
}

int32_t DecodeSingleInt(const uint8_t* bytes) {
  // Record numbers are read for every index entry a walk passes: values
  // within 2^31 are worked out in integers, rounded half to even as the
  // arithmetic below rounds them.
  const int shift = bytes[3] - 128 - 24;  // value = (2^23 + mantissa) * 2^shift
  if (bytes[3] == 0 || shift < -24) return 0;
  if (shift <= 7) {
    const uint32_t full = 0x800000u | bytes[0] | (bytes[1] << 8) | ((bytes[2] & 0x7Fu) << 16);
    uint32_t magnitude;
    if (shift >= 0) {
      magnitude = full << shift;
    } else {
      const int k = -shift;
      magnitude = full >> k;
      const uint32_t rest = full & ((1u << k) - 1);
      const uint32_t half = 1u << (k - 1);
      if (rest > half || (rest == half && (magnitude & 1))) ++magnitude;
    }
    const auto value = static_cast<int32_t>(magnitude);
    return (bytes[2] & 0x80) ? -value : value;
  }
  const double v = std::nearbyint(DecodeSingle(bytes));
  if (v >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  if (v <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

std::string SingleIntBytes(int32_t value) {
  const auto b = EncodeSingleInt(value);
  return std::string(reinterpret_cast<const char*>(b.data()), 4);
}

}  // namespace qs
