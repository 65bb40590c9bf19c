#pragma once
#include <cstdint>
#include <functional>

namespace Korvelsoft {

// A local time that moving the device clock cannot change. At each session start it takes the
// device's time once; from then on it advances only by the monotonic clock. A player who sets
// the device clock forward during a session gains nothing until the next session starts.
//
// Times are ticks: 100-nanosecond units since 0001-01-01 00:00:00 (the JSON writer's unit).
class CheatResistantClock {
 public:
  static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
  static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

  // Where the clock reads the device. Each function may be replaced (tests).
  struct Sources {
    std::function<int64_t()> deviceUtcTicks;  // the device's wall clock, as UTC
    std::function<int64_t()> utcOffsetTicks;  // the device's local offset from UTC now
    std::function<int64_t()> monotonicTicks;  // any steady counter, in ticks
    static Sources Device();
  };

  CheatResistantClock();
  explicit CheatResistantClock(Sources sources);

  void SessionStart();
  void SessionEnd();
  bool inSession() const { return _inSession; }
  int sessionCount() const { return _sessions; }

  // Before the first session the device's time serves as it is.
  int64_t CurrentLocalTicks() const;
  int64_t CurrentUtcTicks() const;

 private:
  int64_t Elapsed() const;

  Sources _sources;
  bool _anchored = false;
  bool _inSession = false;
  int _sessions = 0;
  int64_t _anchorUtc = 0;
  int64_t _anchorOffset = 0;
  int64_t _anchorMonotonic = 0;
};

}  // namespace Korvelsoft
