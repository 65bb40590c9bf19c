/*
 * Checks integer and float ranges, a percentage and rounding to a multiple, all of which end in
 * float arithmetic or a random draw. Halves round to the even neighbour, and a float that does not
 * fit an int becomes INT_MIN, which later steps then clamp or multiply. The random tests repeat
 * their draws many times, because one draw says little about which bounds can be reached.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "TestWorld.h"
#include "framework/numbers/MathUtil.h"
#include "framework/numbers/MinMaxFloat.h"
#include "framework/numbers/MinMaxInt.h"
#include "framework/numbers/Percentage.h"

using namespace Korvelsoft;

namespace {

TEST(SmallValueTypesTest, MinMaxIntDrawsAndLerps) {
  Engine::Random::InitState(5);
  // An upper bound that is normally left out would make this range empty, so GetRandom must return
  // the single value.
  MinMaxInt same(3, 3);
  EXPECT_EQ(same.GetRandom(), 3);
  EXPECT_EQ(same.GetRandomInclusive(), 3);
  MinMaxInt r(0, 10);
  EXPECT_EQ(r.Lerp(0.5f), 5);
  EXPECT_EQ(r.Lerp(2.0f), 10);
  EXPECT_EQ(r.Lerp(-1.0f), 0);
  EXPECT_EQ(MinMaxInt(0, 5).Lerp(0.5f), 2) << "2.5 rounds to even";
  bool sawMax = false;
  for (int i = 0; i < 500; ++i) {
    int v = MinMaxInt(1, 3).GetRandomInclusive();
    ASSERT_TRUE(v >= 1 && v <= 3);
    sawMax |= v == 3;
    // GetRandom leaves out the maximum, so only 1 and 2 may come up here, unlike the inclusive
    // draw above.
    ASSERT_LT(MinMaxInt(1, 3).GetRandom(), 3);
  }
  EXPECT_TRUE(sawMax);
  EXPECT_TRUE(r.CheckBounds(10));
  EXPECT_FALSE(r.CheckBounds(11));
}

TEST(SmallValueTypesTest, MinMaxIntInclusiveDrawsReachIntsMaximum) {
  Engine::Random::InitState(9);
  // The inclusive draw cannot simply add one to the upper bound, as INT_MAX + 1 overflows.
  EXPECT_EQ(MinMaxInt(INT_MAX, INT_MAX).GetRandomInclusive(), INT_MAX);
  bool sawMax = false;
  for (int i = 0; i < 200; ++i) {
    const int v = MinMaxInt(INT_MAX - 2, INT_MAX).GetRandomInclusive();
    ASSERT_GE(v, INT_MAX - 2);
    sawMax |= v == INT_MAX;
  }
  EXPECT_TRUE(sawMax);
  bool negative = false, positive = false;
  for (int i = 0; i < 200; ++i) {
    // This range has 2^32 values, so its width does not fit an int either.
    const int v = MinMaxInt(INT_MIN, INT_MAX).GetRandomInclusive();
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(SmallValueTypesTest, MinMaxFloatBounds) {
  MinMaxFloat flat(2, 2);
  // A range of zero width would divide by zero, so the answer is fixed at 0.
  EXPECT_EQ(flat.InverseLerp(7), 0.0f);
  MinMaxFloat r(1, 3);
  EXPECT_FLOAT_EQ(r.Lerp(0.25f), 1.5f);
  EXPECT_FLOAT_EQ(r.Lerp(4.0f), 3.0f);
  EXPECT_FLOAT_EQ(r.InverseLerp(2.5f), 0.75f);
  EXPECT_FLOAT_EQ(r.InverseLerp(9.0f), 1.0f);
  EXPECT_FLOAT_EQ(r.Clamp(0.0f), 1.0f);
  for (int i = 0; i < 200; ++i) {
    // The conversion draws a new number, so it is stored once and that same number is checked.
    float v = r;  // a draw per conversion
    ASSERT_TRUE(r.CheckBounds(v));
  }
}

TEST(SmallValueTypesTest, PercentageRolls) {
  EXPECT_EQ(Percentage(37).Percent(), 37);
  EXPECT_FLOAT_EQ(Percentage().chance, 0.5f);
  Percentage always(100);
  Engine::Random::InitState(9);
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(always.Roll());
  Percentage p;
  p.SetPercent(20);
  EXPECT_FLOAT_EQ(p.chance, 0.2f);
  Percentage never(0);
  int hits = 0;
  for (int i = 0; i < 2000; ++i) hits += never.Roll();
  EXPECT_LE(hits, 1) << "only an exact 0 draw passes";
}

TEST(SmallValueTypesTest, RoundTo) {
  // 7.4 / 5 is 1.48 and rounds to 1, giving 5, while 7.6 / 5 is 1.52 and rounds to 2, giving 10.
  EXPECT_EQ(MathUtil::RoundTo(7.4f, 5), 5);
  EXPECT_EQ(MathUtil::RoundTo(7.6f, 5), 10);
  EXPECT_EQ(MathUtil::RoundTo(7.5f, 5), 10) << "1.5 rounds to even 2";
  EXPECT_EQ(MathUtil::RoundTo(12.5f, 5), 10) << "2.5 rounds to even 2";
}

// Where a C++ cast would be undefined, the platform's conversion gives int's minimum; the
// rounding helpers then go on computing with it.
TEST(SmallValueTypesTest, ConversionsOutOfTheIntRangeFollowThePlatform) {
  struct RoundCase {
    float val, mul;
    int expected;
  };
  // Dividing by 0 gives infinity, which converts to INT_MIN, and INT_MIN times 0 is 0. For 3e9
  // with 2, the quotient 1.5e9 still fits, and it is the product that leaves the range. In the
  // last row INT_MIN times 0.001 is about -2147483.6 and is cut to -2147483.
  for (RoundCase c :
       {RoundCase{7.4f, 0, 0}, RoundCase{-7.4f, 0, 0}, RoundCase{NAN, 5, INT_MIN},
        RoundCase{3e9f, 1, INT_MIN}, RoundCase{3e9f, 2, INT_MIN}, RoundCase{1e10f, 1e-3f, -2147483}})
    EXPECT_EQ(MathUtil::RoundTo(c.val, c.mul), c.expected) << c.val << " to " << c.mul;

  EXPECT_EQ(MinMaxInt(0, 10).Lerp(3e8f), 0) << "the minimum int, clamped";
  EXPECT_EQ(MinMaxInt(0, 10).Lerp(NAN), 0);
  Percentage huge;
  huge.chance = 3e7f;
  EXPECT_EQ(huge.Percent(), INT_MIN);
}

}  // namespace
