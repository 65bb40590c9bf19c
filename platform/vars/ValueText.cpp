#include "platform/vars/ValueText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Engine {
namespace {

// General format with `digits` significant digits; the exponent form ("1E-05") matches
// printf's %G, only the special values and negative zero differ.
std::string General(double value, int digits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.*G", digits, value);
  return buffer;
}

// Fixed point with two decimals as the platform does it: the float is first rounded to 7
// significant digits, then to the decimals, halves away from zero (printf differs on both).
std::string Fixed2(float value) {
  constexpr int decimals = 2;
  if (!std::isfinite(value)) return General(value, 7);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(value));  // "-1.234568e+07"
  const char* p = buffer;
  const bool negative = *p == '-';
  if (negative) ++p;
  std::string digits;
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  const int exponent = std::atoi(p + 1);
  // The scaled value value * 10^decimals has `whole` digits before its point.
  const int whole = exponent + 1 + decimals;
  std::string n;
  if (whole >= static_cast<int>(digits.size())) {
    n = digits + std::string(static_cast<size_t>(whole) - digits.size(), '0');
  } else if (whole >= 0) {
    n = digits.substr(0, static_cast<size_t>(whole));
    if (digits[static_cast<size_t>(whole)] >= '5') {
      int i = static_cast<int>(n.size()) - 1;
      for (; i >= 0 && n[static_cast<size_t>(i)] == '9'; --i) n[static_cast<size_t>(i)] = '0';
      if (i >= 0)
        ++n[static_cast<size_t>(i)];
      else
        n.insert(n.begin(), '1');
    }
  }
  if (n.size() < decimals + 1) n.insert(0, decimals + 1 - n.size(), '0');
  n.insert(n.size() - decimals, ".");
  const bool zero = n.find_first_not_of("0.") == std::string::npos;
  return negative && !zero ? "-" + n : n;
}

}  // namespace

std::string ToText(bool value) {
  return value ? "True" : "False";
}
std::string ToText(float value) {
  return General(value, 7);
}
std::string ToText(double value) {
  return General(value, 15);
}
std::string ToText(const std::string& value) {
  return value;
}
std::string ToText(Vector2 value) {
  return "(" + Fixed2(value.x) + ", " + Fixed2(value.y) + ")";
}
std::string ToText(Vector3 value) {
  return "(" + Fixed2(value.x) + ", " + Fixed2(value.y) + ", " + Fixed2(value.z) + ")";
}

}  // namespace Engine
