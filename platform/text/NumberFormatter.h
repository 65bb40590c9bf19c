#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/CultureInfo.h"

namespace Engine {

// .NET-style numeric formatting: the standard formats (C, D, E, F, G, N, P, R, X, each with an
// optional precision of up to two digits) and custom formats ("0.00", "#,#", "0%", "0.0E+00",
// sections separated by ";"). As on the platform, a double is first rounded to 15 significant
// digits (17 for "R", "G16" and up, "E15" and up), a float to 7 (9 likewise), then the format
// rounds half away from zero. Integers keep all their digits. Bad formats throw FormatException.
class NumberFormatter {
 public:
  static void AppendDouble(std::string& out, double value, std::string_view format,
                           const CultureInfo& culture);
  static void AppendSingle(std::string& out, float value, std::string_view format,
                           const CultureInfo& culture);
  // `byteWidth` is the size of the original integer type; it matters for "X" on negative values.
  static void AppendInt64(std::string& out, int64_t value, int byteWidth, std::string_view format,
                          const CultureInfo& culture);
  static void AppendUInt64(std::string& out, uint64_t value, int byteWidth, std::string_view format,
                           const CultureInfo& culture);
  // An integer of any size given as its decimal digits (no sign, leading zeros allowed), formatted
  // as the platform formats its arbitrary-precision integers: "D"/"G" pad to the precision,
  // "E4" keeps four decimals with carry and needs no double range (E+400 is fine). "X" is not
  // available here: hexadecimal needs the binary value.
  static void AppendDecimalDigits(std::string& out, std::string_view decimalDigits, bool negative,
                                  std::string_view format, const CultureInfo& culture);
};

std::string ToString(double value, std::string_view format = {},
                     const CultureInfo& culture = CultureInfo::CurrentCulture());
std::string ToString(float value, std::string_view format = {},
                     const CultureInfo& culture = CultureInfo::CurrentCulture());

template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) std::string
    ToString(T value, std::string_view format = {},
             const CultureInfo& culture = CultureInfo::CurrentCulture()) {
  std::string out;
  if constexpr (std::is_signed_v<T>)
    NumberFormatter::AppendInt64(out, static_cast<int64_t>(value), sizeof(T), format, culture);
  else
    NumberFormatter::AppendUInt64(out, static_cast<uint64_t>(value), sizeof(T), format, culture);
  return out;
}

// A big integer's decimal digits in any numeric format (see AppendDecimalDigits).
std::string FormatDecimalDigits(std::string_view decimalDigits, bool negative, std::string_view format,
                                const CultureInfo& culture = CultureInfo::CurrentCulture());

// The platform's scientific form of a big integer: mantissa with `decimals` decimals rounded half
// away from zero with carry, "E" (or "e"), a sign and at least three exponent digits.
std::string ToStringExponential(std::string_view decimalDigits, bool negative, int decimals,
                                bool upper = true,
                                const CultureInfo& culture = CultureInfo::CurrentCulture());

}  // namespace Engine
