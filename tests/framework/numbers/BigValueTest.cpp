/*
 * Checks a number held as a double mantissa and a decimal exponent, where normal form keeps the
 * exponent at zero or a positive multiple of three. Building from a double normalizes, while Make
 * writes the two fields directly, so tests can start from pairs that are not in normal form.
 * Results are mostly checked on the raw fields, because the same magnitude can be held in several
 * ways. The fixture quiets and captures the log, which lets the runaway test look for its warning.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "framework/numbers/BigValue.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"

using namespace Korvelsoft;

namespace {

// Nothing is normalized here: Make(2, 4) really holds 2 and 4 until a later call brings it to 20
// and 3.
BigValue Make(double mantissa, int exponent) {
  BigValue v;
  v.coreValue = mantissa;
  v.coreExponent = exponent;
  return v;
}

// Quiet mode is set through static calls and outlives a test, so TearDown must switch it off
// again. gtest builds a new fixture object per test, so each one starts with its own capture.
class BigValueTest : public testing::Test {
 protected:
  void SetUp() override { Engine::Debug::SetQuiet(true); }
  void TearDown() override { Engine::Debug::SetQuiet(false); }
  Engine::Debug::Capture capture;
};

TEST_F(BigValueTest, NormalizesFromADouble) {
  struct Case {
    double value;
    double mantissa;
    int exponent;
  };
  // The first mantissa is written as two divisions by 1000 because the check is exact, and a
  // single division by 1000000 could round differently. 0.5 stays as it is, since the exponent
  // does not go below 0.
  const Case cases[] = {
      {1234567, 1234567.0 / 1000 / 1000, 6}, {0.5, 0.5, 0}, {999, 999, 0}, {1000, 1, 3}, {0, 0, 0},
  };
  for (const Case& c : cases) {
    BigValue v = c.value;
    EXPECT_EQ(v.coreValue, c.mantissa) << c.value;
    EXPECT_EQ(v.coreExponent, c.exponent) << c.value;
  }
  EXPECT_EQ(BigValue(1234567).ValueString(), "1.23M");
}

TEST_F(BigValueTest, SetterKeepsTheExponentAndFixesItsForm) {
  // The setter replaces only the mantissa, so the exponent 6 given here still counts. As 0.002 is
  // below 1, normalizing multiplies it by 1000 and lowers the exponent by 3.
  BigValue v = Make(0, 6);
  v.Value(0.002);  // 0.002e6 is 2e3
  EXPECT_EQ(v.coreExponent, 3);
  EXPECT_DOUBLE_EQ(v.coreValue, 2);
  BigValue w = Make(0, -4);
  w.Value(5);  // 5e-4 has no negative exponent in normal form
  EXPECT_EQ(w.coreExponent, 0);
  EXPECT_DOUBLE_EQ(w.coreValue, 0.0005);
  BigValue r = Make(2, 4);
  // Reading changes the object: 2e4 is rewritten as 20e3 before 20 is returned, so the exponent
  // must be checked after this call.
  EXPECT_DOUBLE_EQ(r.Value(), 20);  // reading regenerates the exponent to a multiple of 3
  EXPECT_EQ(r.coreExponent, 3);
}

TEST_F(BigValueTest, FourOperations) {
  struct Case {
    BigValue a;
    char op;
    BigValue b;
    double mantissa;
    int exponent;
  };
  // Results come back in normal form: 2 * 500 is 1000, held as 1 and 3, while 1e6 / 4 is 0.25e6,
  // held as 250 and 3. The two mixed sums of 500 and 1500 have the smaller exponent once on each
  // side.
  const Case cases[] = {
      {BigValue(2), '*', BigValue(500), 1, 3},
      {BigValue(999), '+', BigValue(1), 1, 3},
      {BigValue(1500), '+', BigValue(500), 2, 3},
      {BigValue(500), '+', BigValue(1500), 2, 3},
      {BigValue(1000), '-', BigValue(1), 999, 0},
      {BigValue(3e9), '-', BigValue(1e9), 2, 9},
      {BigValue(1e6), '/', BigValue(4), 250, 3},
      {BigValue(7), '/', BigValue(0), 7, 0},  // a zero divisor leaves the dividend
      {BigValue(1e6), '/', BigValue(0), 1, 6},
  };
  for (const Case& c : cases) {
    BigValue r;
    switch (c.op) {
      case '+':
        r = c.a + c.b;
        break;
      case '-':
        r = c.a - c.b;
        break;
      case '*':
        r = c.a * c.b;
        break;
      case '/':
        r = c.a / c.b;
        break;
    }
    EXPECT_DOUBLE_EQ(r.coreValue, c.mantissa) << c.a.ToDouble() << c.op << c.b.ToDouble();
    EXPECT_EQ(r.coreExponent, c.exponent) << c.a.ToDouble() << c.op << c.b.ToDouble();
  }
  BigValue left = 2;
  BigValue copy = left * BigValue(3);
  EXPECT_EQ(left.coreValue, 2);  // operators work on a copy
  left.MultiplyValue(BigValue(3));
  // The in-place method must end with the same number as the operator, which left its operand
  // alone.
  EXPECT_EQ(left, copy);
}

TEST_F(BigValueTest, ComparesMagnitudesAcrossExponents) {
  // 9e299 is held as about 900 with exponent 297, so its mantissa is larger than that of 1e300
  // although the number is smaller. Comparing mantissas alone would give the wrong order.
  const BigValue a = 1e300, b = 9e299;
  EXPECT_TRUE(a > b);
  EXPECT_TRUE(b < a);
  EXPECT_FALSE(a < b);
  EXPECT_TRUE(BigValue(5) < BigValue(5000));
  EXPECT_TRUE(BigValue(5) <= BigValue(5) && BigValue(5) >= BigValue(5));
  EXPECT_EQ(BigValue::Max(a, b), a);
  EXPECT_EQ(BigValue::Min(a, b), b);
  EXPECT_EQ(b.CompareTo(a), -1);
  EXPECT_EQ(a.CompareTo(b), 1);
  EXPECT_EQ(a.CompareTo(a), 0);
  EXPECT_TRUE(BigValue(7).Equals(BigValue(7)));
  EXPECT_NE(BigValue(7).GetHashCode(), BigValue(8).GetHashCode());
  EXPECT_TRUE(BigValue::MaxValue() > BigValue(1e300));
}

TEST_F(BigValueTest, SafetyCounterStopsARunawayNormalization) {
  // Four divisions by 1000 are enough here, well under the limit, so no warning is expected yet.
  const BigValue ordinary = 1e12;
  EXPECT_EQ(ordinary.coreExponent, 12);
  EXPECT_LT(BigValue::Safety(), BigValue::SAFETY_LIMIT);
  EXPECT_FALSE(capture.Contains("BigValue Safety triggered!"));

  BigValue huge = DBL_MAX;  // needs more than the 100 allowed divisions
  EXPECT_EQ(BigValue::Safety(), BigValue::SAFETY_LIMIT);
  EXPECT_EQ(huge.coreExponent, 300);
  // DBL_MAX is about 1.8e308, so after 100 divisions by 1000 the mantissa is still near 1.8e8 and
  // the value is left outside normal form.
  EXPECT_GT(huge.coreValue, 1000);
  EXPECT_TRUE(capture.Contains("BigValue Safety triggered!"));
  EXPECT_EQ(capture.traced().back().prefix.substr(capture.traced().back().prefix.size() - 10), "[BigValue]");
  EXPECT_EQ(capture.Count(Engine::LogType::Warning), 1u);
  EXPECT_TRUE(capture.written().empty());  // the facade drops warnings

  // Infinity divided by 1000 is still infinity, so only the counter ends this loop, and 100 steps
  // of 3 give the exponent 300.
  BigValue endless = INFINITY;
  EXPECT_EQ(BigValue::Safety(), BigValue::SAFETY_LIMIT);
  EXPECT_EQ(endless.coreExponent, 300);
}

TEST_F(BigValueTest, PowLerpAndMakeSafe) {
  BigValue p = BigValue::Pow(BigValue(10), 3);
  EXPECT_DOUBLE_EQ(p.coreValue, 1);
  EXPECT_EQ(p.coreExponent, 3);
  EXPECT_EQ(BigValue::Pow(BigValue(123), 0), BigValue(1));
  EXPECT_DOUBLE_EQ(BigValue(10).Pow(-1).ToDouble(), 0.1);

  const BigValue a = 100, b = 300;
  // The factor is limited to the range from 0 to 1, so -1 gives the first end and 1.5 the second.
  EXPECT_EQ(BigValue::Lerp(a, b, -1), a);
  EXPECT_EQ(BigValue::Lerp(a, b, 1.5f), b);
  EXPECT_DOUBLE_EQ(BigValue::Lerp(a, b, 0.5f).ToDouble(), 200);

  // MakeSafe draws the offset at random, so the seed makes the run repeatable and the checks below
  // ask only for the range.
  Engine::Random::InitState(3);
  BigValue safe = Make(2, 4);
  safe.MakeSafe();
  EXPECT_GE(safe.offset, 1000);
  EXPECT_LE(safe.offset, 1337);
  EXPECT_DOUBLE_EQ(safe.coreValue, 20);
  EXPECT_EQ(safe.coreExponent, 3);
  BigValue copy;
  copy.SetValue(safe);
  EXPECT_EQ(copy.offset, 0);  // SetValue copies the number, not the offset
  // The two offsets differ, so equality looks at the number and not at the offset.
  EXPECT_EQ(copy, safe);
}

TEST_F(BigValueTest, ConversionsAndRounding) {
  const BigValue v = 2500;
  EXPECT_EQ(v.ToDouble(), 2500);
  EXPECT_EQ(v.ToLong(), 2500);
  EXPECT_EQ(v.ToInt(), 2500);
  EXPECT_EQ(v.ToFloat(), 2500.0f);
  EXPECT_EQ(Make(-2.75, 0).ToInt(), -2);  // truncation toward zero
  // The value is far outside int, where a plain C++ cast would be undefined, so the conversion
  // must give the minimum instead.
  EXPECT_EQ(BigValue::MaxValue().ToInt(), INT_MIN);
  EXPECT_EQ(BigValue::MaxValue().ToLong(), LLONG_MIN);

  BigValue small = 2.3;
  EXPECT_EQ(small.Ceiled().coreValue, 3);
  EXPECT_EQ(small.Floored().coreValue, 2);
  EXPECT_EQ(small.coreValue, 2.3);
  small.Ceil();
  EXPECT_EQ(small.coreValue, 3);
  BigValue large = Make(1.5, 3);
  large.Floor();
  EXPECT_EQ(large.coreValue, 1.5);  // only an exponent of 0 rounds
}

TEST_F(BigValueTest, TextForms) {
  struct Case {
    BigValue value;
    const char *text, *decimal, *nonTruncated4;
  };
  // Numbers without a suffix are rounded, so 999.6 gives 1,000, but suffixed ones are cut, so
  // 45.678 gives 45.67K. The decimal form keeps two places for 99.6 and 12.345. With 4 as its
  // argument, the third form writes 45678 in full but still shortens 1234567.
  const Case cases[] = {
      {BigValue(1234567), "1.23M", "1.23M", "1.23M"},  {BigValue(999.6), "1,000", "1,000", "1,000"},
      {BigValue(99.6), "100", "99.60", "100"},         {BigValue(12.345), "12", "12.35", "12"},
      {BigValue(45678), "45.67K", "45.67K", "45,678"}, {BigValue(1e15), "1.00Qn", "1.00Qn", "1.00Qn"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.ValueString(), c.text);
    EXPECT_EQ(c.value.ValueStringDecimal(), c.decimal);
    EXPECT_EQ(c.value.ValueStringNonTruncated(4), c.nonTruncated4);
  }
}

}  // namespace
