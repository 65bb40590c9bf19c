#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Korvelsoft::Analytics {

// A decimal number, held in its text form ("19.99").
struct Decimal {
  std::string text;
  bool operator==(const Decimal&) const = default;
};

// A UTC date-time in ticks: 100-nanosecond units since 0001-01-01 00:00:00.
struct DateTime {
  int64_t ticks = 0;
  bool operator==(const DateTime&) const = default;
};

// One value of an event parameter or a user property, typed as the caller made it; the back-end
// decides how each type goes out. std::monostate is an absent value.
using AnalyticsValue =
    std::variant<std::monostate, bool, char, signed char, unsigned char, int16_t, uint16_t, int32_t, uint32_t,
                 int64_t, uint64_t, float, double, Decimal, DateTime, std::string, std::vector<std::string>>;

}  // namespace Korvelsoft::Analytics
