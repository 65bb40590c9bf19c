/*
 * Drives an arbitrary-precision integer with values set from decimal text or a 64-bit integer,
 * then checks comparison, in-place arithmetic and conversion through the resulting text, words or
 * flags. Several inputs sit right at a 32- or 64-bit limit, where a lost carry or sign would show.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/bignum/BigInteger.h"

using Engine::BigInteger;

namespace {

BigInteger Decimal(const char* digits, bool negative = false) {
  BigInteger b;
  b.SetDecimalDigits(digits, negative);
  return b;
}

TEST(BigIntegerTest, ComparesWithUnsignedAtTheSixtyFourBitEdge) {
  struct Case {
    BigInteger value;
    uint64_t other;
    int expected;
  } cases[] = {
      {Decimal("0"), 0, 0},
      {Decimal("18446744073709551615"), UINT64_MAX, 0},
      {Decimal("18446744073709551616"), UINT64_MAX, 1},
      {Decimal("18446744073709551614"), UINT64_MAX, -1},
      {Decimal("1", true), 0, -1},
      {Decimal("5"), 7, -1},
  };
  for (auto& c : cases) {
    int r = c.value.CompareUInt64(c.other);
    // Only the sign of r matters, so it is reduced to -1, 0 or 1 first.
    EXPECT_EQ((r > 0) - (r < 0), c.expected) << c.value.ToString();
  }
}

TEST(BigIntegerTest, ArithmeticTextAndWords) {
  BigInteger a;
  a.SetInt64(INT64_MIN);
  EXPECT_EQ(a.ToString(), "-9223372036854775808");
  BigInteger b = Decimal("1000");
  b.Power(3);
  EXPECT_EQ(b.ToString(), "1000000000");
  // 1000000000 / -7 is about -142857142.86; rounding down would give -142857143 instead.
  b.DivideTruncating(Decimal("7", true));
  EXPECT_EQ(b.ToString(), "-142857142") << "division truncates toward zero";
  BigInteger c = Decimal("255");
  EXPECT_EQ(c.ToString(16), "ff");
  c.OnesComplement();
  EXPECT_EQ(c.ToString(), "-256");
  // 4294967297 is 2^32 + 1, so both words are 1.
  EXPECT_EQ(Decimal("4294967297").MagnitudeWords(), (std::vector<uint32_t>{1, 1}));
  EXPECT_TRUE(Decimal("2147483647").FitsInt32());
  EXPECT_FALSE(Decimal("2147483648").FitsInt32());
  EXPECT_EQ(BigInteger::PowerOfTen(3).ToString(), "1000");
  BigInteger moved = std::move(c);
  EXPECT_EQ(moved.ToString(), "-256");
}

}  // namespace
