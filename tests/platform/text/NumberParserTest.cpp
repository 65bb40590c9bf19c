/*
 * Checks integer, double and float parsing against tables of text, expected outcome and expected
 * value. Integer rows accept an optional sign and digits with whitespace around them, while real
 * rows also take group separators, fractions, exponents and the words NaN and Infinity. The table
 * loops compare the returned flag first and look at the output only where the row expects success.
 * The last test swaps the separators through a culture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/text/NumberParser.h"

using namespace Engine;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();
constexpr float kInff = std::numeric_limits<float>::infinity();

struct IntCase {
  const char* text;
  bool ok;
  int value;
};

// Golden rows printed by tools/textgolden on the platform's runtime.
TEST(NumberParser, IntegersAreStrict) {
  const IntCase cases[] = {
      {"1", true, 1},
      {" 1 ", true, 1},
      {"+1", true, 1},
      {"-1", true, -1},
      {"1x", false, 0},
      {"", false, 0},
      {"  ", false, 0},
      {"+-1", false, 0},
      {"0x10", false, 0},
      {"1,000", false, 0},
      {"1.0", false, 0},
      {"2147483647", true, 2147483647},
      {"2147483648", false, 0},
      {"-2147483648", true, INT32_MIN},
      {"-2147483649", false, 0},
      {"\t7\n", true, 7},
      {" - 1", false, 0},
      {"- 1", false, 0},
      {"-0", true, 0},
      {"00012", true, 12},
      {"1e3", false, 0},
      {"\u00A05", false, 0},
      {"99999999999999999999", false, 0},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE(c.text);
    // No row expects -77, so a parse that returns true without writing its output fails the value
    // check.
    int value = -77;
    EXPECT_EQ(TryParseInt(c.text, value), c.ok);
    if (c.ok) {
      EXPECT_EQ(value, c.value);
    }
  }
  // The minimum must parse although its magnitude, 9223372036854775808, does not fit a positive
  // int64; the same digits without the minus sign are refused.
  int64_t wide = 0;
  EXPECT_TRUE(NumberParser::TryParseInt64("-9223372036854775808", wide));
  EXPECT_EQ(wide, INT64_MIN);
  EXPECT_FALSE(NumberParser::TryParseInt64("9223372036854775808", wide));
}

// Float results have their own columns because rounding differs: 0.30000000000000004 is a distinct
// double but becomes 0.3f as a float.
struct RealCase {
  const char* text;
  bool ok;
  double value;
  bool okSingle;
  float single;
};

// NaN compares unequal to itself, so plain equality would fail the NaN row. Floats widen to double
// exactly, so one helper serves both types.
bool SameReal(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || a == b;
}

// A group separator need not mark off three digits: 1,5 reads as 15. Overflow and underflow
// differ, as 1e400 is refused while 1e-400 succeeds with 0.
TEST(NumberParser, RealsFollowThePlatformsFloatStyle) {
  const RealCase cases[] = {
      {"1.2345", true, 1.2345, true, 1.2345f},
      {"1,5", true, 15.0, true, 15.0f},
      {"-1.5", true, -1.5, true, -1.5f},
      {" 2.5 ", true, 2.5, true, 2.5f},
      {"1e3", true, 1000.0, true, 1000.0f},
      {"1.", true, 1.0, true, 1.0f},
      {"..5", false, 0.0, false, 0.0f},
      {".5", true, 0.5, true, 0.5f},
      {"NaN", true, kNaN, true, kNaNf},
      {"Infinity", true, kInf, true, kInff},
      {"-Infinity", true, -kInf, true, -kInff},
      {"1.2346E+006", true, 1234600.0, true, 1234600.0f},
      {"+1.5", true, 1.5, true, 1.5f},
      {"1,000.5", true, 1000.5, true, 1000.5f},
      {"0x1", false, 0.0, false, 0.0f},
      {"1e400", false, 0.0, false, 0.0f},
      {"1e-400", true, 0.0, true, 0.0f},
      {"", false, 0.0, false, 0.0f},
      {"-", false, 0.0, false, 0.0f},
      {"1e", false, 0.0, false, 0.0f},
      {"1e+", false, 0.0, false, 0.0f},
      {"12.3457", true, 12.3457, true, 12.3457f},
      {"0.30000000000000004", true, 0.30000000000000004, true, 0.3f},
      {"1.5e", false, 0.0, false, 0.0f},
      {"e5", false, 0.0, false, 0.0f},
      {"1 5", false, 0.0, false, 0.0f},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.text);
    double value = 0;
    float single = 0;
    EXPECT_EQ(NumberParser::TryParseDouble(c.text, value), c.ok);
    if (c.ok) {
      EXPECT_TRUE(SameReal(value, c.value)) << value;
    }
    EXPECT_EQ(NumberParser::TryParseSingle(c.text, single), c.okSingle);
    if (c.okSingle) {
      EXPECT_TRUE(SameReal(single, c.single)) << single;
    }
  }
  float single = 0;
  EXPECT_FALSE(NumberParser::TryParseSingle("1e39", single));  // beyond float's range
}

TEST(NumberParser, RealsUseTheCulturesSeparators) {
  NumberFormatInfo comma;
  comma.numberDecimalSeparator.assign(1, ',');
  comma.numberGroupSeparator.assign(1, '.');
  // With the roles swapped, the dot in 1.234,5 is skipped as grouping and the comma starts the
  // fraction.
  CultureInfo culture("xx-COMMA", comma);
  double value = 0;
  EXPECT_TRUE(NumberParser::TryParseDouble("1.234,5", value, culture));
  EXPECT_EQ(value, 1234.5);
}

}  // namespace
