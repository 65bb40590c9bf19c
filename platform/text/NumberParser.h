#pragma once
#include <cstdint>
#include <string_view>

#include "platform/text/CultureInfo.h"

namespace Engine {

// Strict parsing as the platform's Parse/TryParse: the whole text must be the number. Integers
// allow surrounding white space (space, tab, CR, LF, VT, FF) and one leading sign, nothing else
// ("1x", "1.0", "1,000" and "0x10" fail; out-of-range values fail). Reals also accept a decimal
// separator, group separators, an exponent and the culture's NaN and infinity symbols.
class NumberParser {
 public:
  static bool TryParseInt(std::string_view text, int& result,
                          const CultureInfo& culture = CultureInfo::InvariantCulture());
  static bool TryParseInt64(std::string_view text, int64_t& result,
                            const CultureInfo& culture = CultureInfo::InvariantCulture());
  static bool TryParseDouble(std::string_view text, double& result,
                             const CultureInfo& culture = CultureInfo::InvariantCulture());
  // Parsed as a double, then narrowed; a value beyond float's range fails.
  static bool TryParseSingle(std::string_view text, float& result,
                             const CultureInfo& culture = CultureInfo::InvariantCulture());
};

inline bool TryParseInt(std::string_view text, int& result) {
  return NumberParser::TryParseInt(text, result);
}

}  // namespace Engine
