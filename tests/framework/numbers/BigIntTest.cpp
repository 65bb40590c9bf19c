/*
 * Exercises an arbitrary-precision integer through its operators, comparisons, digit count, hash,
 * saved text and display formats. Operands and results beyond 64 bits are held as decimal text:
 * Parse turns the text into a value, and ToString turns the result back for comparison. The
 * arithmetic operators write into their left operand and return it, so they appear here as plain
 * statements and chained results pile up in one object. Table-driven tests therefore build a new
 * value for each row.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "framework/numbers/BigInt.h"
#include "platform/engine/Debug.h"
#include "platform/text/FormatException.h"

using namespace Korvelsoft;

namespace {

// A text that does not parse is reported but does not end the test, because gtest's ASSERT macros
// cannot be used in a function that returns a value. The caller then goes on with whatever v
// holds.
BigInt Parse(const std::string& text) {
  BigInt v;
  EXPECT_TRUE(BigInt::TryParse(text, v)) << text;
  return v;
}

TEST(BigIntTest, ArithmeticChangesAndReturnsTheLeftOperand) {
  BigInt a = 5, b = 3;
  // A non-const reference can bind here only because operator+ returns an lvalue, and the address
  // check shows that it is a itself, not a copy.
  BigInt& sum = a + b;
  EXPECT_EQ(&sum, &a);
  EXPECT_EQ(a, 8);
  EXPECT_EQ(b, 3);
  (a - 10) * 3;
  // a was 8, so a - 10 leaves -2 in a, and * 3 works on that same object to give -6.
  EXPECT_EQ(a, -6);
}

TEST(BigIntTest, OperationsWithEveryRightOperandType) {
  struct Case {
    const char* left;
    char op;
    BigInt right;
    const char* expected;
  };
  // The right operands come from int, unsigned, long, unsigned long and long long values, so that
  // the different integer conversions are used, including one above the signed 64-bit range.
  const Case cases[] = {
      {"7", '/', BigInt(2), "3"},
      {"-7", '/', BigInt(2), "-3"},  // truncates toward zero
      {"5", '-', BigInt(8u), "-3"},
      {"18446744073709551615", '+', BigInt(1L), "18446744073709551616"},
      {"-9223372036854775808", '-', BigInt(UINT64_MAX), "-27670116110564327423"},
      {"123456789012345678901234567890", '*', BigInt(-1000000000000LL),
       "-123456789012345678901234567890000000000000"},
      {"123456789012345678901234567890", '/', BigInt(10UL), "12345678901234567890123456789"},
  };
  for (const Case& c : cases) {
    BigInt v = Parse(c.left);
    switch (c.op) {
      case '+':
        v + c.right;
        break;
      case '-':
        v - c.right;
        break;
      case '*':
        v* c.right;
        break;
      case '/':
        v / c.right;
        break;
    }
    EXPECT_EQ(v.ToString(), c.expected) << c.left << c.op << c.right.ToString();
  }
  BigInt v = 10;
  // Each operator hands back v, so the chain gives 10 + 5 = 15, then 12, and the next statement
  // doubles it to 24.
  v + 5 - 3u;
  v* int64_t{2};
  EXPECT_EQ(v, 24);
}

TEST(BigIntTest, DivisionByZeroAndNegativePowersThrowAndKeepTheValue) {
  BigInt v = 42;
  EXPECT_THROW(v / 0, std::domain_error);
  EXPECT_THROW(v.Pow(-1), std::out_of_range);
  EXPECT_EQ(v, 42);
  EXPECT_EQ(BigInt(10).Pow(3), 1000);
  EXPECT_EQ(BigInt(7).Pow(0), 1);
  // The result stays one digit long although the exponent is int's maximum, so the overflow check
  // further down cannot go by the exponent alone.
  EXPECT_EQ(BigInt(-1).Pow(2147483647), -1);
  // A power that cannot fit in memory throws instead of letting GMP abort the process.
  EXPECT_THROW(BigInt(1000).Pow(2147483647), std::overflow_error);
}

TEST(BigIntTest, ComparesWithLongsOnEitherSide) {
  // The parsed value is 2^64, one more than UINT64_MAX, so it fits no 64-bit type.
  const BigInt five = 5, big = Parse("18446744073709551616"), negative = -1;
  EXPECT_TRUE(five < 6L);
  EXPECT_TRUE(6L > five);
  EXPECT_TRUE(five <= 5UL && 5UL <= five && five >= 5L && five == 5L && 5UL == five);
  EXPECT_TRUE(five != 4L);
  // If -1 were converted to unsigned first it would become UINT64_MAX, and this comparison would
  // be false.
  EXPECT_TRUE(negative < 0UL);
  EXPECT_TRUE(0UL > negative);
  EXPECT_TRUE(big > UINT64_MAX);
  EXPECT_TRUE(INT64_MIN < negative);
  EXPECT_TRUE(BigInt(UINT64_MAX) == UINT64_MAX);
  EXPECT_TRUE(five < big && big > five && five != big);
  EXPECT_EQ(five.CompareTo(big), -1);
  EXPECT_EQ(big.CompareTo(five), 1);
  EXPECT_EQ(five.CompareTo(BigInt(5)), 0);
  EXPECT_TRUE(five.Equals(BigInt(5)));
}

TEST(BigIntTest, DigitCountIsExact) {
  struct Case {
    std::string value;
    int digits;
  };
  // 999999999999999 and 1000000000000000 are neighbours whose logarithms nearly agree, so an
  // estimate from a rounded logarithm could be one off. The 401-digit value is beyond the range of
  // double, and a negative value counts as 0 digits.
  const Case cases[] = {{"0", 1},
                        {"9", 1},
                        {"10", 2},
                        {"999", 3},
                        {"1000", 4},
                        {"1000000", 7},
                        {"999999999999999", 15},
                        {"1000000000000000", 16},
                        {"-5", 0},
                        {"1" + std::string(400, '0'), 401}};
  for (const Case& c : cases) EXPECT_EQ(Parse(c.value).DigitCount(), c.digits) << c.value;
}

TEST(BigIntTest, HashMatchesThePlatform) {
  // The platform's big-integer hashes, minus 1584136870 with wrap-around.
  struct Case {
    std::string value;
    // The subtraction is done in uint32_t because it can leave the int range: -1542267383 -
    // 1584136870 is below INT32_MIN and wraps to 1168563043. For the value 5 the expected hash is
    // simply -1584136865.
    int32_t platformHash;
  };
  const Case cases[] = {{"5", 5},
                        {"-1", -1},
                        {"0", 0},
                        {"1099511627776", 49152},
                        {"-1099511627776", -32769},
                        {"123456789012345678901234567890", -1542267383},
                        {"-123456789012345678901234567890", 1273831926},
                        {"-2147483648", 2147483647},
                        {"4294967295", -129},
                        {"18446744073709551615", 16384}};
  for (const Case& c : cases)
    EXPECT_EQ(Parse(c.value).GetHashCode(),
              static_cast<int32_t>(static_cast<uint32_t>(c.platformHash) - 1584136870u))
        << c.value;
}

TEST(BigIntTest, SavedTextAndXmlForm) {
  BigInt v = Parse("-12345678901234567890");
  v.OnBeforeSerialize();
  EXPECT_EQ(v.saveString, "-12345678901234567890");
  EXPECT_EQ(v.WriteXml(), "-12345678901234567890");

  BigInt loaded;
  // Surrounding spaces and a leading plus sign are accepted when saved text is loaded.
  loaded.saveString = " +42 ";
  loaded.OnAfterDeserialize();
  EXPECT_EQ(loaded, 42);

  Engine::Debug::SetQuiet(true);
  Engine::Debug::Capture capture;
  // Bad saved text does not throw: the value becomes 0 and one error is logged, which the capture
  // still counts in quiet mode. ReadXml below differs, since it throws and keeps the earlier
  // value.
  loaded.saveString = "4x2";
  loaded.OnAfterDeserialize();
  Engine::Debug::SetQuiet(false);
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(capture.Count(Engine::LogType::Error), 1u);

  BigInt read;
  read.ReadXml("98765432109876543210");
  EXPECT_EQ(read.ToString(), "98765432109876543210");
  EXPECT_THROW(read.ReadXml(""), Engine::FormatException);
  EXPECT_THROW(read.ReadXml("12.5"), Engine::FormatException);
  EXPECT_EQ(read.ToString(), "98765432109876543210");
  EXPECT_EQ(BigInt::GetSchema(), nullptr);
}

TEST(BigIntTest, TextForms) {
  const BigInt v = Parse("12345678");
  EXPECT_EQ(v.ToString("N0"), "12,345,678");
  EXPECT_EQ(v.ToString("E4"), "1.2346E+007");
  // 999995 is 9.99995E+005, whose four-decimal rounding carries to 10.0000, so the mantissa
  // becomes 1.0000 and the exponent goes up to 6.
  EXPECT_EQ(Parse("-999995").ToString("E4"), "-1.0000E+006");
  // The short form cuts instead of rounding: 12.345678 million shows as 12.34, not 12.35.
  EXPECT_EQ(v.GetSimpleExponent(), "12.34 M");
  EXPECT_EQ(v.ToFormattedString(), "12.34 M");
  EXPECT_EQ(BigInt(999).GetSimpleExponent("{0}{1}"), "999");
}

// Golden rows from the platform's big integer: hexadecimal is two's complement in as few digits
// as keep the sign, padded to the precision; other texts starting with X are custom formats.
TEST(BigIntTest, HexadecimalFormats) {
  struct Case {
    const char* value;
    const char* format;
    const char* text;
  };
  // 255 needs the leading 0 because FF alone would read as -1, and -255 needs the F because 01
  // would read as 1. -128 is just 80, as its top digit already carries the sign bit. X100 is taken
  // as a custom format: X and 1 are literals and 00 are digit places, giving X1 followed by 255.
  const Case cases[] = {
      {"0", "X", "0"},
      {"15", "X", "0F"},
      {"255", "X", "0FF"},
      {"256", "X", "100"},
      {"4096", "x", "1000"},
      {"-1", "X", "F"},
      {"-3", "x", "d"},
      {"-128", "X", "80"},
      {"-255", "X", "F01"},
      {"-256", "X", "F00"},
      {"255", "x4", "00ff"},
      {"-1", "x4", "ffff"},
      {"-255", "X10", "FFFFFFFF01"},
      {"0", "X2", "00"},
      {"255", "X0", "0FF"},
      {"123456789012345678901234567890", "X10", "18EE90FF6C373E0EE4E3F0AD2"},
      {"255", "X100", "X1255"},
      {"-3", "x2y", "-x2y"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Parse(c.value).ToString(c.format), c.text) << c.value << " " << c.format;
}

}  // namespace
