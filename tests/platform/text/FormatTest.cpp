/*
 * Pins number and composite formatting to the exact text of the .NET style runtime that the
 * platform follows. Most checks are table rows: an Input remembers a value together with its
 * numeric type and calls the matching formatter, and the result or the exception is compared with
 * the row. The composite tests build argument lists, run them through String::FormatList or
 * String::Format and also compare error messages. The current culture is shared state: the test
 * that changes it has to put it back. Together the rows fix rounding, digit limits, sections,
 * padding and brace rules.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/text/ArgumentNullException.h"
#include "platform/text/FormatException.h"
#include "platform/text/NumberFormatter.h"
#include "platform/text/String.h"

using namespace Engine;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kDenormMin = std::numeric_limits<double>::denorm_min();
// A null pointer can mark a throwing row because no real result uses it: even an empty result is
// written as a non-null "".
constexpr const char* kThrows = nullptr;
// This is 10 to the power 400, far beyond the largest double of about 1.8E+308, so it has to
// travel as a digit string. It is set at start-up, before NumberCases first runs and copies it
// into its rows.
const std::string kHuge = "1" + std::string(400, '0');

enum CultureId { kInv, kUS };
const CultureInfo& Culture(CultureId id) {
  // Ids other than kUS give the invariant culture.
  return id == kUS ? CultureInfo::EnUS() : CultureInfo::InvariantCulture();
}

// One numeric input of any width the platform distinguishes.
struct Input {
  // The type is kept apart from the value because the same number prints differently by type: -1
  // in hex is FF as Int8 and ffffffff as Int32.
  enum Type { Double, Single, Int8, Int32, Int64, UInt64, Big } type = Double;
  // By default a double shows 15 significant digits, so 0.30000000000000004 prints as 0.3. R goes
  // to 17 digits when 15 do not read back as the same value, and E16 or G17 ask for more outright.
  // F20 does not: pi gives its 15 digits and then zeros.
  double d = 0;
  // A float has 7 digits by default, which even fixed formats obey: 16777216 under F4 prints
  // 16777220.0000. R may use 9, as in 3.14159274.
  float f = 0;
  // Shared by the three signed integer types; Format narrows it again to the type of the row.
  int64_t i = 0;
  uint64_t u = 0;
  // Decimal digits with an optional leading minus, for integers of unlimited size.
  std::string digits;

  std::string Format(std::string_view format, const CultureInfo& culture) const {
    switch (type) {
      case Double:
        return ToString(d, format, culture);
      case Single:
        return ToString(f, format, culture);
      case Int8:
        // The cast picks the overload. Passing i as it is would format 64 bits, and -1 under X
        // would give sixteen Fs instead of two.
        return ToString(static_cast<int8_t>(i), format, culture);
      case Int32:
        return ToString(static_cast<int32_t>(i), format, culture);
      case Int64:
        return ToString(i, format, culture);
      case UInt64:
        return ToString(u, format, culture);
      case Big: {
        // The formatter takes the magnitude and the sign apart: "-999995" is passed on as "999995"
        // with negative set.
        bool negative = !digits.empty() && digits[0] == '-';
        return FormatDecimalDigits(negative ? digits.substr(1) : digits, negative, format, culture);
      }
    }
    // Not reached, since the switch returns for each of the seven types; it gives the function a
    // value on the path after the switch.
    return {};
  }
};
Input Make(Input::Type type) {
  Input in;
  in.type = type;
  return in;
}
Input D(double v) {
  Input in = Make(Input::Double);
  in.d = v;
  return in;
}
Input F(float v) {
  Input in = Make(Input::Single);
  in.f = v;
  return in;
}
Input I8(int8_t v) {
  Input in = Make(Input::Int8);
  in.i = v;
  return in;
}
Input I32(int32_t v) {
  Input in = Make(Input::Int32);
  in.i = v;
  return in;
}
Input I64(int64_t v) {
  Input in = Make(Input::Int64);
  in.i = v;
  return in;
}
Input U64(uint64_t v) {
  Input in = Make(Input::UInt64);
  in.u = v;
  return in;
}
Input Big(std::string digits) {
  Input in = Make(Input::Big);
  in.digits = std::move(digits);
  return in;
}

struct NumberCase {
  Input input;
  // A letter with a precision up to 99 is a standard format, and leading zeros are allowed: F005
  // means 5 decimals. Other text is a custom picture, so F2x prints itself, and N100 on 5 gives
  // N105, where N and 1 are literal and 00 are digit places. A lone letter that is unknown or does
  // not fit the type throws, such as Q, D on a double or R on an Int32.
  const char* format;
  // Matters most for currency: -1234.5 under C is ($1,234.50) in the US culture, while the
  // invariant one writes the generic currency sign.
  CultureId culture;
  const char* expected;  // kThrows: FormatException
};

// Golden rows printed by tools/textgolden on the platform's runtime.
const std::vector<NumberCase>& NumberCases() {
  // Ties round away from zero: 2.5 gives 3 and -2.5 gives -3. Rounding works on the decimal
  // digits, already limited to 15, and not on the binary value. So 2.675, stored slightly below
  // that, still gives 2.68, and 1.2345499999999998 first becomes 1.23455 and then 1.2346 under E4.
  // Rounding the exact value once would break these rows.
  static const std::vector<NumberCase> cases = {
      {D(2.675), "F2", kInv, "2.68"},
      {D(2.675), "0.00", kInv, "2.68"},
      {D(0.125), "F2", kInv, "0.13"},
      {D(2.5), "0", kInv, "3"},
      {D(2.5), "N0", kInv, "3"},
      {D(2.5), "F0", kInv, "3"},
      {D(3.5), "0", kInv, "4"},
      {D(-2.5), "0", kInv, "-3"},
      {D(0.5), "F0", kInv, "1"},
      {D(0.5), "#.###", kInv, ".5"},
      {D(0.1), "0%", kInv, "10%"},
      {D(0.1), "P", kInv, "10.00 %"},
      {D(0.1), "R", kInv, "0.1"},
      {D(0.1), "P", kUS, "10.00 %"},
      {D(0.0), "#.###", kInv, ""},
      {D(0.0), "G", kInv, "0"},
      {D(0.0), "E4", kInv, "0.0000E+000"},
      {D(12345.0), "#,#", kUS, "12,345"},
      {D(1234567.891), "#,0.00", kInv, "1,234,567.89"},
      {D(1234567.891), "N", kInv, "1,234,567.89"},
      {D(1234567.891), "N0", kInv, "1,234,568"},
      {D(1234567.891), "#,#", kInv, "1,234,568"},
      {D(1234567.891), "C", kInv, "\u00A41,234,567.89"},
      {D(-1234.5), "N", kUS, "-1,234.50"},
      {D(-1234.5), "C", kUS, "($1,234.50)"},
      {D(-1234.5), "P1", kUS, "-123,450.0 %"},
      {D(3.1415926535897931), "", kInv, "3.14159265358979"},
      {D(3.1415926535897931), "G", kInv, "3.14159265358979"},
      {D(3.1415926535897931), "G5", kInv, "3.1416"},
      {D(3.1415926535897931), "G16", kInv, "3.141592653589793"},
      {D(3.1415926535897931), "G17", kInv, "3.1415926535897931"},
      {D(3.1415926535897931), "R", kInv, "3.1415926535897931"},
      {D(3.1415926535897931), "E", kInv, "3.141593E+000"},
      {D(3.1415926535897931), "E14", kInv, "3.14159265358979E+000"},
      {D(3.1415926535897931), "E16", kInv, "3.1415926535897931E+000"},
      {D(3.1415926535897931), "e3", kInv, "3.142e+000"},
      {D(3.1415926535897931), "E0", kInv, "3E+000"},
      {D(3.1415926535897931), "F20", kInv, "3.14159265358979000000"},
      {D(3.1415926535897931), "0.000", kInv, "3.142"},
      {D(3.1415926535897931), "00.0000000000000000000", kInv, "03.1415926535897900000"},
      {D(0.30000000000000004), "G", kInv, "0.3"},
      {D(0.30000000000000004), "R", kInv, "0.30000000000000004"},
      {D(0.30000000000000004), "E16", kInv, "3.0000000000000004E-001"},
      {D(0.30000000000000004), "F4", kInv, "0.3000"},
      {D(1E+23), "G", kInv, "1E+23"},
      {D(1E+23), "R", kInv, "1E+23"},
      {D(1E+23), "E4", kInv, "1.0000E+023"},
      {D(1E+23), "F0", kInv, "100000000000000000000000"},
      {D(1E+15), "G", kInv, "1E+15"},
      {D(123456789012345.0), "G", kInv, "123456789012345"},
      {D(1E-05), "G", kInv, "1E-05"},
      {D(0.0001), "G", kInv, "0.0001"},
      {D(0.0001234), "G", kInv, "0.0001234"},
      {D(0.0001234), "E2", kInv, "1.23E-004"},
      {D(1234567890123455.0), "F4", kInv, "1234567890123460.0000"},
      {D(1234567890123455.0), "G16", kInv, "1234567890123455"},
      {D(1234567890123455.0), "E16", kInv, "1.2345678901234550E+015"},
      {D(1.2345499999999998), "E4", kInv, "1.2346E+000"},
      {D(1.2345499999999998), "G5", kInv, "1.2346"},
      {D(1.2345499999999998), "0.0000", kInv, "1.2346"},
      {D(1.5E-07), "F4", kInv, "0.0000"},
      {D(1.5E-07), "G", kInv, "1.5E-07"},
      {D(1.5E-07), "E16", kInv, "1.4999999999999999E-007"},
      {D(-0.0), "G", kInv, "0"},
      {D(-0.0), "F2", kInv, "0.00"},
      {D(-0.001), "F2", kInv, "0.00"},
      {D(-0.001), "0.00", kInv, "0.00"},
      {D(-0.001), "#.##", kInv, ""},
      {D(-0.001), "0.0;(0.0);zero", kInv, "zero"},
      {D(-0.05), "#.#", kInv, "-.1"},
      {D(-0.5), "#", kInv, "-1"},
      {D(-5.0), "#.#", kInv, "-5"},
      {D(-5.0), "0;(0)", kInv, "(5)"},
      {D(-5.0), "#;;zero", kInv, "-5"},
      {D(kNaN), "G", kInv, "NaN"},
      {D(kNaN), "F2", kInv, "NaN"},
      {D(kNaN), "0.00", kInv, "NaN"},
      {D(kInf), "G", kInv, "Infinity"},
      {D(kInf), "E4", kInv, "Infinity"},
      {D(-kInf), "N0", kInv, "-Infinity"},
      {D(DBL_MAX), "G", kInv, "1.79769313486232E+308"},
      {D(DBL_MAX), "R", kInv, "1.7976931348623157E+308"},
      {D(kDenormMin), "G", kInv, "4.94065645841247E-324"},
      {D(kDenormMin), "R", kInv, "4.94065645841247E-324"},
      {D(1.0), "#;(#);zero", kInv, "1"},
      {D(1.0), "0.0\\%", kInv, "1.0%"},
      {D(1.0), "'abc'0.0\"q\"", kInv, "abc1.0q"},
      {D(1.0), "F005", kInv, "1.00000"},
      {D(1.0), "D", kInv, kThrows},
      {D(1.0), "X", kInv, kThrows},
      {D(1.0), "Q", kInv, kThrows},
      {D(1.0), "F2x", kInv, "F2x"},
      {D(1.0), " ", kInv, " "},
      {D(-1.0), "#;(#);zero", kInv, "(1)"},
      {D(1234.5), "#,##0.00;;", kInv, "1,234.50"},
      {D(1234.5), "0.00e+00", kInv, "1.23e+03"},
      {D(1234.5), "0.00E0", kInv, "1.23E3"},
      {D(1234.5), "0.0\u2030", kInv, "1234500.0\u2030"},
      {D(1234.5), "#0.##", kInv, "1234.5"},
      {D(1234.5), "00000", kInv, "01235"},
      {D(1234.5), "#,##0.0,", kInv, "1,234.5"},
      {D(0.001234), "##0.0E-000", kInv, "123.4E-005"},
      {D(0.001234), "0.###E+0", kInv, "1.234E-3"},
      {D(1.25), "#.#", kInv, "1.3"},
      {D(1.25), "0.0", kInv, "1.3"},
      {D(1.35), "0.0", kInv, "1.4"},
      {D(1E+100), "E4", kInv, "1.0000E+100"},
      {D(1E+100), "e", kInv, "1.000000e+100"},
      {D(1E+100), "#,#", kInv,
       "10,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,"
       "000,000,000,000,000,000,000,000,000"},
      {D(-12.5), "E2", kInv, "-1.25E+001"},
      {D(5.5), "g", kInv, "5.5"},
      {D(5.5), "r", kInv, "5.5"},
      {D(5.5), "n", kInv, "5.50"},
      {D(5.5), "f", kInv, "5.50"},
      {D(1E+20), "g", kInv, "1e+20"},
      {F(1.00049984f), "#.###", kInv, "1.001"},
      {F(1.00049984f), "G", kInv, "1.0005"},
      {F(1.00049984f), "R", kInv, "1.00049984"},
      {F(1.00049984f), "G8", kInv, "1.0004998"},
      {F(1.00049984f), "E4", kInv, "1.0005E+000"},
      {F(3.14159274f), "G", kInv, "3.141593"},
      {F(3.14159274f), "R", kInv, "3.14159274"},
      {F(3.14159274f), "G15", kInv, "3.14159274"},
      {F(3.14159274f), "E14", kInv, "3.14159274000000E+000"},
      {F(3.14159274f), "F4", kInv, "3.1416"},
      {F(3.14159274f), "F10", kInv, "3.1415930000"},
      {F(16777216.0f), "G", kInv, "1.677722E+07"},
      {F(16777216.0f), "F4", kInv, "16777220.0000"},
      {F(16777216.0f), "#.###", kInv, "16777220"},
      {F(0.1f), "R", kInv, "0.1"},
      {F(0.1f), "E8", kInv, "1.00000001E-001"},
      {F(0.1f), "#.###", kInv, ".1"},
      {F(1234567.0f), "G", kInv, "1234567"},
      {F(12345678.0f), "G", kInv, "1.234568E+07"},
      {F(12345678.0f), "N0", kInv, "12,345,680"},
      {F(12.345f), "#.###", kInv, "12.345"},
      {F(1.234567f), "#.###", kInv, "1.235"},
      {F(FLT_MAX), "G", kInv, "3.402823E+38"},
      {F(FLT_MAX), "R", kInv, "3.40282347E+38"},
      {F(1E-05f), "G", kInv, "1E-05"},
      {I32(12345), "#,#", kUS, "12,345"},
      {I32(12345), "N0", kUS, "12,345"},
      {I32(0), "#,#", kUS, ""},
      {I32(0), "0", kUS, "0"},
      {I32(0), "D3", kUS, "000"},
      {I32(-5), "#.#", kInv, "-5"},
      {I32(5), "00", kInv, "05"},
      {I32(5), "F2x", kInv, "F2x"},
      {I32(5), "", kInv, "5"},
      {I32(5), "N100", kInv, "N105"},
      {I32(5), "X2y", kInv, "X2y"},
      {I32(5), "f", kInv, "5.00"},
      {I32(5), "n", kInv, "5.00"},
      {I32(5), "E2e", kInv, "E2e"},
      {I32(1234), "0.000", kInv, "1234.000"},
      {I32(1234), "#,##0.00", kInv, "1,234.00"},
      {I32(-1234), "D6", kInv, "-001234"},
      {I32(-1234), "G", kInv, "-1234"},
      {I32(-1234), "N1", kInv, "-1,234.0"},
      {I32(255), "X4", kInv, "00FF"},
      {I32(255), "x", kInv, "ff"},
      {I32(-1), "x", kInv, "ffffffff"},
      {I32(-1), "X8", kInv, "FFFFFFFF"},
      {I32(12345), "G3", kInv, "1.23E+04"},
      {I32(12345), "P1", kInv, "1,234,500.0 %"},
      {I32(12345), "E", kInv, "1.234500E+004"},
      {I32(12345), "R", kInv, kThrows},
      {I32(12345), "C", kInv, "\u00A412,345.00"},
      {I32(1234567), "#,,", kInv, "1"},
      {I32(1234567), "#,##0,", kInv, "1,235"},
      {I32(1234567), "0,0", kInv, "1,234,567"},
      {I32(INT32_MIN), "D", kInv, "-2147483648"},
      {I32(INT32_MIN), "N0", kInv, "-2,147,483,648"},
      {I32(INT32_MIN), "X", kInv, "80000000"},
      {I64(INT64_MIN), "N0", kInv, "-9,223,372,036,854,775,808"},
      {I64(INT64_MIN), "D", kInv, "-9223372036854775808"},
      {I64(INT64_MIN), "X", kInv, "8000000000000000"},
      {I64(INT64_MAX), "0.0", kInv, "9223372036854775807.0"},
      {I64(INT64_MAX), "G", kInv, "9223372036854775807"},
      {I64(INT64_MAX), "G5", kInv, "9.2234E+18"},
      {I64(INT64_MAX), "E4", kInv, "9.2234E+018"},
      {I64(-1LL), "x", kInv, "ffffffffffffffff"},
      {U64(UINT64_MAX), "E4", kInv, "1.8447E+019"},
      {U64(UINT64_MAX), "#,#", kInv, "18,446,744,073,709,551,615"},
      {U64(UINT64_MAX), "F2", kInv, "18446744073709551615.00"},
      {U64(UINT64_MAX), "G", kInv, "18446744073709551615"},
      {U64(UINT64_MAX), "X", kInv, "FFFFFFFFFFFFFFFF"},
      {U64(1000ULL), "#,#", kUS, "1,000"},
      {I8(-1), "X", kInv, "FF"},
      {Big("999995"), "E4", kInv, "1.0000E+006"},
      {Big("999995"), "e2", kInv, "1.00e+006"},
      {Big("999995"), "E", kInv, "9.999950E+005"},
      {Big("999995"), "N0", kInv, "999,995"},
      {Big("999995"), "F2", kInv, "999995.00"},
      {Big("999995"), "G", kInv, "999995"},
      {Big("999995"), "G4", kInv, "999995"},
      {Big("999995"), "D8", kInv, "00999995"},
      {Big("999995"), "R", kInv, "999995"},
      {Big("999995"), "#,#", kInv, "999,995"},
      {Big("999995"), "0.00", kInv, "999995.00"},
      {Big("12345678"), "E4", kInv, "1.2346E+007"},
      {Big("999994999"), "E4", kInv, "9.9999E+008"},
      {Big("0"), "E4", kInv, "0.0000E+000"},
      {Big("0"), "G", kInv, "0"},
      {Big("0"), "#,#", kInv, ""},
      {Big("0"), "0.0", kInv, "0.0"},
      {Big("-999995"), "E4", kInv, "-1.0000E+006"},
      {Big("-999995"), "N0", kInv, "-999,995"},
      {Big("-999995"), "G", kInv, "-999995"},
      {Big(kHuge), "E4", kInv, "1.0000E+400"},
      {Big(kHuge), "e2", kInv, "1.00e+400"},
      {Big("18446744073709551615"), "E4", kUS, "1.8447E+019"},
      {Big("18446744073709551615"), "N0", kUS, "18,446,744,073,709,551,615"},
      {Big("18446744073709551615"), "#,#", kUS, "18,446,744,073,709,551,615"},
      {Big("123456789012345678901234567890"), "E4", kInv, "1.2346E+029"},
      {Big("123456789012345678901234567890"), "N0", kInv, "123,456,789,012,345,678,901,234,567,890"},
      {Big("123456789012345678901234567890"), "F2", kInv, "123456789012345678901234567890.00"},
      {Big("123456789012345678901234567890"), "G", kInv, "123456789012345678901234567890"},
  };
  // Scaling marks in the pictures multiply or divide before rounding: % by 100, the per mille sign
  // by 1000, and a comma at the end of the integer part divides by 1000, so 1234567 under #,##0,
  // gives 1,235. A comma after the decimal point does not scale: 1234.5 under #,##0.0, stays
  // 1,234.5.
  return cases;
}

TEST(NumberFormat, MatchesThePlatform) {
  for (const NumberCase& c : NumberCases()) {
    // The row number is the distance from the first element, which works because c is a reference
    // into the vector and not a copy. It is needed as many rows share a format.
    SCOPED_TRACE(testing::Message() << "format \"" << c.format << "\" row " << (&c - NumberCases().data()));
    // This compares pointers, not text, and has to come first: comparing a string with a null C
    // string is undefined.
    if (c.expected == kThrows) {
      EXPECT_THROW(c.input.Format(c.format, Culture(c.culture)), FormatException);
    } else {
      EXPECT_EQ(c.input.Format(c.format, Culture(c.culture)), c.expected);
    }
  }
}

TEST(NumberFormat, BigExponentialHelperCarriesAndKeepsHugeExponents) {
  // The digits 9.99995 round up at the fourth decimal and carry through to 10.0000, so the
  // exponent has to grow from 5 to 6. The next value, 9.99994999, stays just below the tie and
  // keeps its exponent.
  EXPECT_EQ(ToStringExponential("999995", false, 4), "1.0000E+006");
  EXPECT_EQ(ToStringExponential("999994999", true, 4), "-9.9999E+008");
  // The last argument selects a lower-case e. Exponents have at least three digits, and the value
  // never passes through a double, so 400 is kept.
  EXPECT_EQ(ToStringExponential(kHuge, false, 4, false), "1.0000e+400");
  EXPECT_EQ(ToStringExponential("0", false, 2), "0.00E+000");
}

TEST(NumberFormat, DefaultsToTheCurrentCulture) {
  NumberFormatInfo comma;
  // Swaps the two separators. In a picture such as #,# the comma stays the grouping mark, whatever
  // the culture prints for it, so 1234567 becomes 1.234.567.
  comma.numberDecimalSeparator.assign(1, ',');
  comma.numberGroupSeparator.assign(1, '.');
  CultureInfo::SetCurrentCulture(CultureInfo("xx-COMMA", comma));
  EXPECT_EQ(ToString(1234.5, "N1"), "1.234,5");
  EXPECT_EQ(ToString(0.5f), "0,5");
  EXPECT_EQ(ToString(1234567, "#,#"), "1.234.567");
  // The current culture outlasts this test, so it must be set back for later code that formats
  // without naming one. The check after it shows that the change takes effect at once.
  CultureInfo::SetCurrentCulture(CultureInfo::InvariantCulture());
  EXPECT_EQ(ToString(1234.5, "N1"), "1,234.5");
}

struct CompositeCase {
  const char* format;
  // Strings ignore a number format even if they look numeric: "1.235" under #.# stays as it is.
  // Null becomes empty text, and booleans print as True or False.
  std::vector<FormatArg> args;
  CultureId culture;
  enum { kNone, kFormat } error;
  const char* expected;  // the text, or the exception's message
};
// The enumerators are nested in the struct; these constants let the table rows name them without a
// qualifier.
constexpr auto kNone = CompositeCase::kNone;
constexpr auto kFormat = CompositeCase::kFormat;

TEST(CompositeFormat, MatchesThePlatform) {
  // Doubled braces stand for one brace, also inside an item's format: {0:0}}} uses the format 0}
  // and turns 5 into 5}. A single brace left over is an error, as in {0}} or {{0}. In {0:x } the
  // trailing space makes x a custom picture, so 10 prints as the letter and the space, not as hex.
  // Too large an index is reported as out of the list, whereas too large a width is a malformed
  // string.
  const std::vector<CompositeCase> cases = {
      {"{0}", {42}, kInv, kNone, "42"},
      {"[{0,6}][{0,-6}]", {42}, kInv, kNone, "[    42][42    ]"},
      {"{0:0.000}", {1.5}, kInv, kNone, "1.500"},
      {"{0,6:#.#}", {1.25}, kInv, kNone, "   1.3"},
      {"{0,6:#.#} {1}", {"1.235", "M"}, kInv, kNone, " 1.235 M"},
      {"{0,-8:F1}|{1,8:N0}|", {2.25, 1234567}, kUS, kNone, "2.3     |1,234,567|"},
      {"{{}} {{{0}}}", {5}, kInv, kNone, "{} {5}"},
      {"[{0}][{1}][{2}][{3}][{4:0.0}]",
       {true, nullptr, 'c', "str", "1.5"},
       kInv,
       kNone,
       "[True][][c][str][1.5]"},
      {"{0}|{1}|{2}", {1.0f / 3.0f, 1.0 / 3.0, 0.1 + 0.2}, kInv, kNone, "0.3333333|0.333333333333333|0.3"},
      {"{0} {1}", {static_cast<uint8_t>(200), static_cast<int16_t>(-300)}, kInv, kNone, "200 -300"},
      {"{1}",
       {5},
       kInv,
       kFormat,
       "Index (zero based) must be greater than or equal to zero and less than the size of the argument "
       "list."},
      {"{0} {1}",
       {5},
       kInv,
       kFormat,
       "Index (zero based) must be greater than or equal to zero and less than the size of the argument "
       "list."},
      {"{0", {5}, kInv, kFormat, "Input string was not in a correct format."},
      {"}", {5}, kInv, kFormat, "Input string was not in a correct format."},
      {"{a}", {5}, kInv, kFormat, "Input string was not in a correct format."},
      {"{ 0}", {5}, kInv, kFormat, "Input string was not in a correct format."},
      {"{-1}", {5}, kInv, kFormat, "Input string was not in a correct format."},
      {"{0,x}", {5}, kInv, kFormat, "Input string was not in a correct format."},
      {"{0,-}", {5}, kInv, kFormat, "Input string was not in a correct format."},
      {"{0:}|{0 }|{0, 3}|{0 ,3}|{0,3 }|{0:x }|", {10}, kInv, kNone, "10|10| 10| 10| 10|x |"},
      {"{0:{{}", {5}, kInv, kNone, "{"},
      {"{0:0}}}", {5}, kInv, kNone, "5}"},
      {"{0:0}}.0}", {5}, kInv, kNone, "5}.0"},
      {"{0}}}x", {5}, kInv, kNone, "5}x"},
      {"{0}}", {5}, kInv, kFormat, "Input string was not in a correct format."},
      {"{{0}", {5}, kInv, kFormat, "Input string was not in a correct format."},
      {"{1000000}",
       {5},
       kInv,
       kFormat,
       "Index (zero based) must be greater than or equal to zero and less than the size of the argument "
       "list."},
      {"{0,10000000}", {5}, kInv, kFormat, "Input string was not in a correct format."},
      {"{0:D}", {5.5}, kInv, kFormat, "Format specifier was invalid."},
      {"{0,4}|{1,-3}|", {"\u00E9", "\u00A4"}, kInv, kNone, "   \u00E9|\u00A4  |"},
      {"{0}|{0:c}|{0:mm\\:ss}|{0,10}|{0:g}",
       {Engine::TimeSpan::FromSeconds(65)},
       kInv,
       kNone,
       "00:01:05|00:01:05|01:05|  00:01:05|0:01:05"},
      {"{0:m}",
       {Engine::TimeSpan::FromSeconds(65)},
       kInv,
       kFormat,
       "Input string was not in a correct format."},
  };
  for (const CompositeCase& c : cases) {
    // Traces by format text, which names the failing row except where a format is used twice.
    SCOPED_TRACE(c.format);
    if (c.error == kNone) {
      EXPECT_EQ(String::FormatList(c.format, &c.args, Culture(c.culture)), c.expected);
    } else {
      // A try block is used instead of EXPECT_THROW because the message is checked as well.
      // ADD_FAILURE does not throw, so a missing exception is recorded and the loop goes on with
      // the next row.
      try {
        String::FormatList(c.format, &c.args, Culture(c.culture));
        ADD_FAILURE() << "no FormatException";
      } catch (const FormatException& e) {
        EXPECT_STREQ(e.what(), c.expected);
      }
    }
  }
}

TEST(CompositeFormat, AbsentFormatOrArgumentsThrowArgumentNull) {
  std::vector<FormatArg> args{1};
  std::string format = "x {0}";
  // The format is checked before the arguments, and even a format without items needs a list.
  struct Case {
    const std::string* format;
    const std::vector<FormatArg>* args;
    const char* message;
  };
  std::string plain = "x";
  const Case cases[] = {
      {nullptr, &args, "Value cannot be null.\nParameter name: format"},
      {nullptr, nullptr, "Value cannot be null.\nParameter name: format"},
      {&format, nullptr, "Value cannot be null.\nParameter name: args"},
      {&plain, nullptr, "Value cannot be null.\nParameter name: args"},
  };
  for (const Case& c : cases) {
    try {
      // This overload takes pointers, so that an absent format or list can be told from an empty
      // one.
      String::FormatList(c.format, c.args);
      ADD_FAILURE() << "no ArgumentNullException";
    } catch (const ArgumentNullException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  EXPECT_EQ(String::FormatList(&format, &args), "x 1");
}

// Offers its text through a member ToString, the first of two ways a user type can become an
// argument; Trap below shows the free function.
struct Coins {
  int amount;
  std::string ToString() const { return std::to_string(amount) + " coins"; }
};

}  // namespace

namespace Records {
enum class Trap { Spinner, FirePit };
// The function sits in the same namespace as Trap so that argument-dependent lookup finds it from
// the formatting code, which knows nothing of Records.
std::string ToString(const Trap& t) {
  return t == Trap::Spinner ? "Spinner" : "FirePit";
}
}  // namespace Records

namespace {

TEST(CompositeFormat, VariadicArgumentsOfEveryKind) {
  std::string owned = "text";
  std::string_view view = "view";
  // The cast gives the null a C string type; it prints as empty text. The bool and the char keep
  // their own kinds and are not printed as numbers.
  EXPECT_EQ(String::Format("{0}|{1}|{2}|{3}|{4}", owned, view, static_cast<const char*>(nullptr), false, 'x'),
            "text|view||False|x");
  // Both texts are 7 characters long, so a width of 8 adds one space, in front for 8 and behind
  // for -8.
  EXPECT_EQ(String::Format("{0,8}|{1,-8}|", Coins{3}, Records::Trap::FirePit), " 3 coins|FirePit |");
  // Records are text, so a numeric format does not apply to them.
  EXPECT_EQ(String::Format("{0:0.00}", Coins{3}), "3 coins");
  // An int8_t prints as the number -4 and not as a character, unlike the char 'x' above.
  EXPECT_EQ(String::Format("{0} {1} {2} {3}", 1u, -2L, 3ULL, static_cast<int8_t>(-4)), "1 -2 3 -4");
  EXPECT_EQ(String::Format(CultureInfo::EnUS(), "{0:C}", 2.5), "$2.50");
  // With no arguments, index 0 is already outside the empty list.
  EXPECT_THROW(String::Format("{0}"), FormatException);
}

TEST(CompositeFormat, ArgumentListOutlivesItsSources) {
  std::vector<FormatArg> args;
  {
    std::string temporary = "gone soon";
    // The first argument is a named string that dies with this block, the second a temporary that
    // dies with its statement. The list is formatted after both are gone, so a FormatArg must own
    // its text; keeping a view would leave it pointing at freed memory.
    args.emplace_back(temporary);
    args.emplace_back(std::string("moved"));
  }
  EXPECT_EQ(String::FormatList("{0}/{1}", &args), "gone soon/moved");
}

}  // namespace
