/*
 * Turns text into integers and floating-point numbers using a culture's symbols, returning false
 * on failure and writing the result only on success. Integers go through one routine that yields a
 * sign and a 64-bit magnitude, which a template then fits to the target type. Reals are first
 * compared with the special symbols, then rewritten as plain ASCII for std::from_chars. Floats
 * take the same path as doubles and are narrowed at the end.
 */
#include "platform/text/NumberParser.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Engine {
namespace {
bool IsWhite(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
  return s;
}

bool Consume(std::string_view& s, std::string_view token) {
  // An empty token must not match: Consume would succeed without advancing, and the digit loop in
  // TryParseDouble would never end for a culture with an empty group separator.
  if (token.empty() || s.substr(0, token.size()) != token) return false;
  s.remove_prefix(token.size());
  return true;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Sign and magnitude; the caller checks the range.
bool ParseInteger(std::string_view text, const NumberFormatInfo& nf, bool& negative, uint64_t& magnitude) {
  std::string_view s = Trim(text);
  negative = false;
  if (Consume(s, nf.negativeSign))
    negative = true;
  else
    Consume(s, nf.positiveSign);
  if (s.empty()) return false;
  magnitude = 0;
  for (char c : s) {
    if (!IsDigit(c)) return false;
    uint64_t digit = static_cast<uint64_t>(c - '0');
    // Tested before multiplying so that the product cannot wrap. After 1844674407370955161, a 5
    // still fits (it gives the uint64_t maximum), but a 6 lowers the bound to 1844674407370955160
    // and fails.
    if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  return true;
}

// Roughly log10 of a clean "-ddd.ddde-dd" text: positive for big values, negative for tiny ones.
int64_t DecimalMagnitude(std::string_view clean) {
  size_t e = clean.find('e');
  std::string_view mantissa = clean.substr(0, e);
  int64_t exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view ex = clean.substr(e + 1);
    bool neg = !ex.empty() && ex.front() == '-';
    if (neg) ex.remove_prefix(1);
    // Stops growing once it reaches 100000000, so an exponent of any length cannot overflow.
    for (char c : ex) exponent = exponent < 100000000 ? exponent * 10 + (c - '0') : exponent;
    if (neg) exponent = -exponent;
  }
  int64_t integral = 0, leadingZeros = 0;
  bool fraction = false, seen = false;
  for (char c : mantissa) {
    if (c == '.') {
      fraction = true;
    } else if (IsDigit(c)) {
      if (c != '0') seen = true;
      if (!fraction && seen) integral++;
      if (fraction && !seen) leadingZeros++;
    }
  }
  // "1e400" gives 1 + 400 = 401, and "0.001e-400" gives -2 - 400 = -402. The caller uses only the
  // sign.
  return (integral > 0 ? integral : -leadingZeros) + exponent;
}

template <class T>
bool ParseSigned(std::string_view text, T& result, const CultureInfo& culture) {
  bool negative;
  uint64_t magnitude;
  if (!ParseInteger(text, culture.NumberFormat(), negative, magnitude)) return false;
  const uint64_t max = static_cast<uint64_t>(std::numeric_limits<T>::max());
  if (negative) {
    if (magnitude > max + 1) return false;
    // The minimum has no positive counterpart in T: for int, 2147483648 is max + 1, so it is
    // chosen directly instead of being cast and negated.
    result = magnitude == max + 1 ? std::numeric_limits<T>::min() : -static_cast<T>(magnitude);
  } else {
    if (magnitude > max) return false;
    result = static_cast<T>(magnitude);
  }
  return true;
}
}  // namespace

bool NumberParser::TryParseInt(std::string_view text, int& result, const CultureInfo& culture) {
  return ParseSigned(text, result, culture);
}

bool NumberParser::TryParseInt64(std::string_view text, int64_t& result, const CultureInfo& culture) {
  return ParseSigned(text, result, culture);
}

bool NumberParser::TryParseDouble(std::string_view text, double& result, const CultureInfo& culture) {
  const NumberFormatInfo& nf = culture.NumberFormat();
  std::string_view s = Trim(text);
  // The symbols are matched whole, before any sign is consumed, because a negative infinity symbol
  // may itself begin with the sign.
  if (s == nf.nanSymbol) {
    result = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  if (s == nf.positiveInfinitySymbol) {
    result = std::numeric_limits<double>::infinity();
    return true;
  }
  if (s == nf.negativeInfinitySymbol) {
    result = -std::numeric_limits<double>::infinity();
    return true;
  }
  // Rewrite into plain ASCII for from_chars: digits, one ".", an exponent.
  std::string clean;
  clean.reserve(s.size());
  if (Consume(s, nf.negativeSign))
    clean.push_back('-');
  else
    Consume(s, nf.positiveSign);
  bool digits = false;
  // A group separator is skipped anywhere after the first digit and group sizes are not checked,
  // so with "," as separator "1,2" reads as 12.
  while (!s.empty()) {
    if (IsDigit(s.front())) {
      clean.push_back(s.front());
      s.remove_prefix(1);
      digits = true;
    } else if (digits && Consume(s, nf.numberGroupSeparator)) {
    } else {
      break;
    }
  }
  if (Consume(s, nf.numberDecimalSeparator)) {
    clean.push_back('.');
    while (!s.empty() && IsDigit(s.front())) {
      clean.push_back(s.front());
      s.remove_prefix(1);
      digits = true;
    }
  }
  if (!digits) return false;
  if (!s.empty() && (s.front() == 'e' || s.front() == 'E')) {
    // Works on a copy of the rest, which replaces s only once the exponent has at least one digit;
    // "1e" and "1e+" fail.
    std::string_view e = s.substr(1);
    std::string exponent = "e";
    if (Consume(e, nf.negativeSign))
      exponent.push_back('-');
    else
      Consume(e, nf.positiveSign);
    if (e.empty() || !IsDigit(e.front())) return false;
    while (!e.empty() && IsDigit(e.front())) {
      exponent.push_back(e.front());
      e.remove_prefix(1);
    }
    clean += exponent;
    s = e;
  }
  if (!s.empty()) return false;
  double value = 0;
  auto res = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  // from_chars reports overflow and underflow with the same code and leaves value unset, so the
  // text decides: "-1e-400" has magnitude 1 - 400 = -399 and becomes -0.0, keeping its sign.
  if (res.ec == std::errc::result_out_of_range) {
    // Underflow reads as zero; overflow fails, as on the platform.
    if (DecimalMagnitude(clean) > 0) return false;
    value = clean[0] == '-' ? -0.0 : 0.0;
  } else if (res.ec != std::errc() || res.ptr != clean.data() + clean.size()) {
    return false;
  }
  if (std::isinf(value)) return false;
  result = value;
  return true;
}

bool NumberParser::TryParseSingle(std::string_view text, float& result, const CultureInfo& culture) {
  double value;
  if (!TryParseDouble(text, value, culture)) return false;
  float narrowed = static_cast<float>(value);
  // A finite double such as 1e39 that narrows to infinity fails, while the infinity symbols,
  // already infinite as doubles, pass.
  if (std::isinf(narrowed) && !std::isinf(value)) return false;
  result = narrowed;
  return true;
}

}  // namespace Engine
