#include "labeldata/coding.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

namespace qs {
namespace {

using Bytes = std::array<uint8_t, 4>;

struct Example {
  double value;
  Bytes bytes;
};

// Worked examples of the format, byte for byte.
TEST(Single, KnownEncodings) {
  const Example examples[] = {
      {0, {0x00, 0x00, 0x00, 0x00}},      {1, {0x00, 0x00, 0x00, 0x81}},
      {9, {0x00, 0x00, 0x10, 0x84}},      {10, {0x00, 0x00, 0x20, 0x84}},
      {11, {0x00, 0x00, 0x30, 0x84}},     {-1, {0x00, 0x00, 0x80, 0x81}},
      {0.5, {0x00, 0x00, 0x00, 0x80}},    {-10, {0x00, 0x00, 0xA0, 0x84}},
      {32000, {0x00, 0x00, 0x7A, 0x8F}},  {3, {0x00, 0x00, 0x40, 0x82}},
  };
  for (const Example& ex : examples) {
    SCOPED_TRACE(ex.value);
    EXPECT_EQ(EncodeSingle(ex.value), ex.bytes);
    EXPECT_EQ(DecodeSingle(ex.bytes.data()), ex.value);
  }
}

// Every whole number up to 2^24 in size is exact in three mantissa bytes.
TEST(Single, EveryWholeNumberRoundTrips) {
  for (int32_t v = -(1 << 24); v <= (1 << 24); ++v) {
    const Bytes b = EncodeSingleInt(v);
    if (DecodeSingleInt(b.data()) != v) {
      ADD_FAILURE() << "value " << v;
      return;
    }
  }
}

// The value formula itself, for mantissa bits that whole numbers rarely set.
TEST(Single, DecodeFollowsTheFormula) {
  const Bytes b = {0x01, 0x02, 0x03, 0x90};  // m = 0x030201, e = 0x90
  EXPECT_EQ(DecodeSingle(b.data()), std::ldexp(0x800000 + 0x030201, 0x90 - 128 - 24));
  const Bytes neg = {0x01, 0x02, 0x83, 0x90};
  EXPECT_EQ(DecodeSingle(neg.data()), -DecodeSingle(b.data()));
}

// Bytes that hold no whole number (a damaged entry) read as the nearest
// one, halves to the even one, at every exponent and either sign.
TEST(Single, FractionsRoundToTheNearestWholeNumber) {
  const uint32_t mantissas[] = {0, 1, 0x400000, 0x400001, 0x3FFFFF, 0x7FFFFF, 0x555555, 0x2AAAAA};
  for (int e = 0; e < 256; ++e)
    for (uint32_t m : mantissas)
      for (uint8_t sign : {uint8_t{0}, uint8_t{0x80}}) {
        const Bytes b = {static_cast<uint8_t>(m), static_cast<uint8_t>(m >> 8),
                         static_cast<uint8_t>(((m >> 16) & 0x7F) | sign), static_cast<uint8_t>(e)};
        const double v = std::nearbyint(DecodeSingle(b.data()));
        const int32_t expected = v >= 2147483647.0    ? INT32_MAX
                                 : v <= -2147483648.0 ? INT32_MIN
                                                      : static_cast<int32_t>(v);
        ASSERT_EQ(DecodeSingleInt(b.data()), expected)
            << "exponent " << e << " mantissa " << m << " sign " << int{sign};
      }
}

// Damaged bytes never make a whole number outside int32.
TEST(Single, HugeValuesClampToInt32) {
  const Bytes huge = {0xFF, 0xFF, 0x7F, 0xFF};
  const Bytes neg_huge = {0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(DecodeSingleInt(huge.data()), INT32_MAX);
  EXPECT_EQ(DecodeSingleInt(neg_huge.data()), INT32_MIN);
  EXPECT_EQ(SingleIntBytes(10), std::string("\x00\x00\x20\x84", 4));
}

// Values beyond what the single holds: too small becomes 0, too large (or
// infinite) the largest single of its sign.
TEST(Single, ValuesOutOfRangeSaturate) {
  EXPECT_EQ(EncodeSingle(std::ldexp(1.0, -140)), (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(EncodeSingle(std::ldexp(1.0, 200)), (Bytes{0xFF, 0xFF, 0x7F, 0xFF}));
  EXPECT_EQ(EncodeSingle(-INFINITY), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(EncodeSingle(NAN), (Bytes{0, 0, 0, 0}));
}

// 16-bit little-endian: low byte first, negative numbers in two's
// complement, the unsigned reading for the screen save buffer's words.
TEST(Int16, LowByteFirstAndRoundTrips) {
  uint8_t b[2];
  EncodeInt16(b, 0x1234);
  EXPECT_EQ(b[0], 0x34);
  EXPECT_EQ(b[1], 0x12);
  for (int v = -32768; v <= 32767; ++v) {
    EncodeInt16(b, v);
    if (DecodeInt16(b) != v || DecodeUint16(b) != static_cast<uint16_t>(v)) {
      ADD_FAILURE() << "value " << v;
      return;
    }
  }
  EncodeInt16(b, -1);
  EXPECT_EQ(DecodeUint16(b), 0xFFFF);
  EXPECT_EQ(DecodeInt16(b), -1);
}

}  // namespace
}  // namespace qs
