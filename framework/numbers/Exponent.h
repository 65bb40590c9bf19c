#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/CultureInfo.h"

namespace Korvelsoft {

class BigInt;

// Names of the thousand groups up to 10^309 and the short notations built on them: "1.23 M" for
// everyday values, and the aa notation for anything larger (groups after trillion named by one or
// two lower-case letters). A culture of none (nullptr) means the invariant culture.
class Exponent {
 public:
  struct ExponentName {
    int digits;
    std::string_view abbr;
    std::string_view name;
  };

  static constexpr int ExponentMax = 309;
  static constexpr const char* CATEGORY = "Exponent";
  static const std::array<ExponentName, 104> Exponents;
  static const ExponentName Infinity;

  // The group of a decimal exponent: below 1 the empty entry, 309 and above Infinity.
  static const ExponentName& GetExponent(int exponent);
  static char GetBase26Letter(int i);
  // "a".."z" for 0..25, "aa".."zz" for 26..701; anything else throws std::out_of_range.
  static std::string GetEasyExponent(int i);

  // value x 10^exponential in aa notation; below 10^4 the plain number without a suffix.
  static std::string To_aa_Notation(double value, int exponential, std::string_view format,
                                    const Engine::CultureInfo* culture = nullptr);
  static std::string To_aa_Notation(const BigInt& number, std::string_view format,
                                    const Engine::CultureInfo* culture = nullptr);

  static std::string GetExponentShort(int value, int simpleBelowXdigits);
  static std::string GetExponentShort(int64_t value, int simpleBelowXdigits);
  static std::string GetExponentShort(float value, int exponent, std::string_view format,
                                      const Engine::CultureInfo* culture = nullptr);

  // Through a single-precision logarithm, as the platform computes it; callers treat 0 apart.
  static int GetDigitCount(int64_t value);
};

}  // namespace Korvelsoft
