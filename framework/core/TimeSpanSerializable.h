#pragma once
#include <cstdint>

#include "platform/text/TimeSpan.h"

namespace Korvelsoft {

// A time span kept as its tick count, so it serializes as one plain number.
struct TimeSpanSerializable {
  static constexpr double TICKS_PER_SECOND = 10000000.0;

  int64_t ticks = 0;

  TimeSpanSerializable() = default;
  // Rounded to whole milliseconds, as the platform converts seconds.
  explicit TimeSpanSerializable(double seconds) : ticks(Engine::TimeSpan::FromSeconds(seconds).Ticks()) {}
  explicit TimeSpanSerializable(int minutes) : ticks(Engine::TimeSpan::FromMinutes(minutes).Ticks()) {}
  TimeSpanSerializable(Engine::TimeSpan span) : ticks(span.Ticks()) {}

  Engine::TimeSpan Span() const { return Engine::TimeSpan(ticks); }
  void SetSpan(Engine::TimeSpan span) { ticks = span.Ticks(); }
  float Seconds() const { return static_cast<float>(static_cast<double>(ticks) / TICKS_PER_SECOND); }

  operator Engine::TimeSpan() const { return Span(); }
  bool operator==(const TimeSpanSerializable&) const = default;
};

}  // namespace Korvelsoft
