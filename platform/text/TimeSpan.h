#pragma once
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/CultureInfo.h"

namespace Engine {

// A duration in ticks of 100 ns, with the platform's components and conversions. Every component
// keeps the span's sign (-425 s is -7 minutes and -5 seconds). Conversions from fractional units
// round to whole milliseconds, half away from zero, and throw std::overflow_error past the range
// (std::invalid_argument for NaN); the component constructors throw std::out_of_range, as the
// platform does.
class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10000;
  static constexpr int64_t TicksPerSecond = TicksPerMillisecond * 1000;
  static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
  static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
  static constexpr int64_t TicksPerDay = TicksPerHour * 24;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}
  TimeSpan(int hours, int minutes, int seconds);
  TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

  static TimeSpan FromDays(double value);
  static TimeSpan FromHours(double value);
  static TimeSpan FromMinutes(double value);
  static TimeSpan FromSeconds(double value);
  static TimeSpan FromMilliseconds(double value);
  static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
  static constexpr TimeSpan Zero() { return TimeSpan(0); }
  static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
  static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

  constexpr int64_t Ticks() const { return _ticks; }
  constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
  constexpr int Hours() const { return static_cast<int>((_ticks / TicksPerHour) % 24); }
  constexpr int Minutes() const { return static_cast<int>((_ticks / TicksPerMinute) % 60); }
  constexpr int Seconds() const { return static_cast<int>((_ticks / TicksPerSecond) % 60); }
  constexpr int Milliseconds() const { return static_cast<int>((_ticks / TicksPerMillisecond) % 1000); }
  double TotalDays() const;
  double TotalHours() const;
  double TotalMinutes() const;
  double TotalSeconds() const;
  double TotalMilliseconds() const;

  // "c" (the default, [-][d.]hh:mm:ss[.fffffff]), "g", "G", or a custom format of d, h, m, s, f,
  // F tokens with quoted or backslash-escaped literals ("mm\:ss"). Throws FormatException.
  std::string ToString() const;
  std::string ToString(std::string_view format,
                       const CultureInfo& culture = CultureInfo::CurrentCulture()) const;
  void AppendTo(std::string& out, std::string_view format, const CultureInfo& culture) const;

  // Overflow throws std::overflow_error, as the platform's checked arithmetic does.
  TimeSpan operator-() const;
  TimeSpan operator+(TimeSpan other) const;
  TimeSpan operator-(TimeSpan other) const;
  constexpr bool operator==(const TimeSpan&) const = default;
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  int64_t _ticks = 0;
};

}  // namespace Engine
