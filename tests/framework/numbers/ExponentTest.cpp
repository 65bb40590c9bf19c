/*
 * Checks how large numbers get their unit names and short texts. A table gives names for groups of
 * three digits, and letter suffixes counted like a, b, z, aa serve the aa notation. The formatters
 * take 64-bit integers, doubles with an exponent, BigInt and BigValue, and they differ in detail:
 * the long and short names and the aa notation cut surplus decimals, while GetExponentShort rounds
 * them and pads the number.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "framework/numbers/BigInt.h"
#include "framework/numbers/BigValue.h"
#include "framework/numbers/Exponent.h"
#include "framework/numbers/ExponentExtentions.h"

using namespace Korvelsoft;

namespace {

// A null culture is a valid argument to the notation, and the rows that use it still expect a
// point as the decimal separator.
const Engine::CultureInfo* const kNone = nullptr;
const Engine::CultureInfo* const kInvariant = &Engine::CultureInfo::InvariantCulture();

TEST(ExponentTest, TableHas104GroupsOfThreeDigits) {
  // This must be an ASSERT, because the checks below index up to entry 103 and would read past the
  // end of a shorter table.
  ASSERT_EQ(Exponent::Exponents.size(), 104u);
  for (size_t k = 0; k < Exponent::Exponents.size(); ++k)
    EXPECT_EQ(Exponent::Exponents[k].digits, 3 * int(k));
  EXPECT_EQ(Exponent::Exponents[0].abbr, "");
  EXPECT_EQ(Exponent::Exponents[5].abbr, "Qn");
  EXPECT_EQ(Exponent::Exponents[63].name, "Duosexagintillio");
  EXPECT_EQ(Exponent::Exponents[103].abbr, "Ducn");
  EXPECT_EQ(Exponent::Infinity.digits, 999);
}

TEST(ExponentTest, GetExponentPicksTheGroup) {
  struct Case {
    int exponent;
    const char* abbr;
    const char* name;
  };
  // An exponent between two groups takes the lower one: 7 gives Million, the group of 6, and 308
  // gives the group of 306. Negative exponents take the empty first entry, and from 309 on the
  // answer is Infinity.
  const Case cases[] = {{0, "", ""},
                        {-5, "", ""},
                        {3, "K", "Thousand"},
                        {7, "M", "Million"},
                        {308, "Uncn", "Uncentillion"},
                        {309, ".INF", "Infinity"},
                        {5000, ".INF", "Infinity"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Exponent::GetExponent(c.exponent).abbr, c.abbr) << c.exponent;
    EXPECT_EQ(Exponent::GetExponent(c.exponent).name, c.name) << c.exponent;
  }
}

TEST(ExponentTest, EasyExponentLetters) {
  struct Case {
    int i;
    const char* text;
  };
  // There is no zero letter, so 26 follows z as aa and not as ba. Two letters end at 26 + 26 * 26
  // - 1 = 701, which is why 702 throws.
  const Case cases[] = {{0, "a"}, {25, "z"}, {26, "aa"}, {27, "ab"}, {51, "az"}, {52, "ba"}, {701, "zz"}};
  for (const Case& c : cases) EXPECT_EQ(Exponent::GetEasyExponent(c.i), c.text) << c.i;
  EXPECT_THROW(Exponent::GetEasyExponent(702), std::out_of_range);
  EXPECT_THROW(Exponent::GetEasyExponent(-1), std::out_of_range);
  EXPECT_EQ(Exponent::GetBase26Letter(2), 'c');
}

TEST(ExponentTest, ShortAndLongNames) {
  struct Case {
    uint64_t value;
    bool abbreviate, noZeroLead;
    int floating;
    const char* text;
  };
  // Decimals are cut, so 123.456 thousand shows as 123.45 K. With noZeroLead false, the same
  // 123456 moves up one unit and shows as 0.12 M.
  const Case cases[] = {
      {999, true, true, 2, "999"},
      {1000, true, true, 2, "1.00 K"},
      {123456, true, true, 2, "123.45 K"},
      {1234567, true, true, 2, "1.23 M"},
      {1234567, false, true, 2, "1.23 Million"},
      {123456, true, false, 2, "0.12 M"},
      {0, true, true, 2, "0"},
      {UINT64_MAX, true, true, 2, "18.44 Qt"},
      {UINT64_MAX, false, true, 1, "18.4 Quintillion"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExponentExtentions::GetExponent(c.value, c.abbreviate, c.noZeroLead, c.floating), c.text)
        << c.value;
  EXPECT_EQ(ExponentExtentions::ToStringShortName(1000), "1.00 K");
  EXPECT_EQ(ExponentExtentions::ToStringLongName(1234567), "1.23 Million");
  EXPECT_EQ(ExponentExtentions::ToStringAllDigits(1234567), "1234567");
}

TEST(ExponentTest, AaNotation) {
  struct Case {
    double value;
    int exponential;
    const char* format;
    const Engine::CultureInfo* culture;
    const char* text;
  };
  // Below exponent 3 the number is multiplied out, so 1.5 with 2 gives 150. Letters start at
  // exponent 15, one for each three digits: 18 is b, and 93 has index (93 - 15) / 3 = 26, which is
  // aa. Zero gives an empty text.
  const Case cases[] = {
      {1.5, 2, "{0}{1}", kNone, "150"},
      {1.5, 15, "{0}{1}", kNone, "1.5a"},
      {1.5, 18, "{0}{1}", kNone, "1.5b"},
      {1.5, 93, "{0}{1}", kNone, "1.5aa"},
      {2.5, 4, "{0} {1}", kInvariant, "25 K"},
      {1.23456, 6, "{0:0.000} {1}", kNone, "1.234 M"},  // three decimals kept by truncation
      {0.5, 0, "{0}{1}", kNone, ".5"},
      {0, 0, "{0}{1}", kNone, ""},
      {999.999, 0, "{0}{1}", kNone, "999.9"},  // cut to five characters
      // Mended: the cut never eats integral digits and leaves no bare separator.
      {123456, 0, "{0}{1}", kNone, "123456"},
      {1234.5678, 0, "{0}{1}", kNone, "1234"},
      {123.456, 3, "{0:0.000} {1}", kNone, "123456"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Exponent::To_aa_Notation(c.value, c.exponential, c.format, c.culture), c.text)
        << c.value << "e" << c.exponential;
}

TEST(ExponentTest, AaNotationOfBigIntegers) {
  struct Case {
    const char* digits;
    const char* format;
    const char* text;
  };
  // The table below keeps a pointer into this string, so it must live as long as the table. 10^400
  // is 10 * 10^399, and (399 - 15) / 3 = 128 is the letter pair dy.
  const std::string huge = "1" + std::string(400, '0');
  const Case cases[] = {
      {"12345678", "{0}{1}", "12.34 M"},  // above 10^3 the fixed format applies; text ignores "0.000"
      {"999", "{0}|{1}", "999"},
      {"1000", "[{0}{1}]", "1000"},
      {"123456789012345678", "{0}{1}", "123.4 a"},
      {huge.c_str(), "{0}{1}", "10 dy"},
  };
  for (const Case& c : cases) {
    BigInt number;
    // Parsing comes first and must succeed, or the notation would be checked on a number the row
    // did not ask for.
    ASSERT_TRUE(BigInt::TryParse(c.digits, number));
    EXPECT_EQ(Exponent::To_aa_Notation(number, c.format), c.text) << c.digits;
  }
}

TEST(ExponentTest, ExponentShort) {
  struct Case {
    int64_t value;
    int simpleBelowXdigits;
    const char* text;
  };
  // A number with fewer digits than simpleBelowXdigits is written out, so 1000 with 5 stays 1,000,
  // while 12345 has five digits and gets a unit. The scaled number is rounded, 1.234567 to 1.235,
  // and padded on the left to six characters.
  const Case cases[] = {
      {12345, 5, "12.345 K"},
      {1234567, 5, " 1.235 M"},
      {999, 4, "999"},
      {1000, 5, "1,000"},
      {0, 3, "0"},
      {-5, 4, "-5"},
      {1000000000000000, 5, "     1 b"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Exponent::GetExponentShort(c.value, c.simpleBelowXdigits), c.text) << c.value;
  EXPECT_EQ(Exponent::GetExponentShort(12345, 5), "12.345 K");  // the int form
  EXPECT_EQ(Exponent::GetExponentShort(1.5f, 2, "{0}{1}"), "150");
}

TEST(ExponentTest, DigitCountThroughSinglePrecision) {
  struct Case {
    int64_t value;
    int digits;
  };
  // These values are below 2^24, so each converts to float without loss before its digits are
  // counted.
  const Case cases[] = {{1, 1}, {9, 1}, {999, 3}, {1000, 4}, {999999, 6}, {1234567, 7}};
  for (const Case& c : cases) EXPECT_EQ(Exponent::GetDigitCount(c.value), c.digits) << c.value;
  EXPECT_EQ(Exponent::GetDigitCount(-5), INT32_MIN);  // the platform's NaN conversion
}

TEST(ExponentTest, BigValueTextNoLongerCutsIntegralDigits) {
  // Six integral digits are shown whole, and the unit appears with the seventh, where 1.234567 is
  // cut to 1.234.
  EXPECT_EQ(BigValue(123456).GetSimpleExponent(), "123456");
  EXPECT_EQ(BigValue(999500).GetSimpleExponent(), "999500");
  EXPECT_EQ(BigValue(1234567).GetSimpleExponent(), "1.234 M");
  EXPECT_EQ(BigValue(12.5).GetSimpleExponent(), "12.5");
}

}  // namespace
