#pragma once
#include <cstdint>
#include <string>

namespace Korvelsoft {

// Short and long names of unsigned 64-bit values: 1234567 is "1.23 M" or "1.23 Million".
// "ExponentExtentions" and "abbriviate" are the framework's published names: keep the spelling.
class ExponentExtentions {
 public:
  // `floating` decimals after the leading group; with `noZeroLead` a value whose digit count is a
  // multiple of three shows its whole leading group (123456 is "123.45 K", not "0.12 M").
  static std::string GetExponent(uint64_t value, bool abbriviate, bool noZeroLead, int floating);
  static std::string ToStringShortName(uint64_t value) { return GetExponent(value, true, true, 2); }
  static std::string ToStringLongName(uint64_t value) { return GetExponent(value, false, true, 2); }
  static std::string ToStringAllDigits(uint64_t value) { return std::to_string(value); }
};

}  // namespace Korvelsoft
