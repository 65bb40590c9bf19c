/*
 * Anchors wall-clock time to a steady counter. SessionStart samples the device's UTC time, its
 * local offset and the monotonic counter together, and the two Current methods add the counter's
 * progress since then to those samples. The device is read only through the three Sources
 * functions, so each must be callable.
 */
#include "framework/core/CheatResistantClock.h"

#include <chrono>
#include <ctime>

namespace Korvelsoft {

CheatResistantClock::Sources CheatResistantClock::Sources::Device() {
  Sources s;
  s.deviceUtcTicks = [] {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    // Nanoseconds over 100 give ticks: one second past the Unix epoch is 1,000,000,000 ns, so
    // 10,000,000 ticks are added.
    return UNIX_EPOCH_TICKS + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
  };
  s.utcOffsetTicks = [] {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int64_t>(local.tm_gmtoff) * TICKS_PER_SECOND;
  };
  s.monotonicTicks = [] {
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100);
  };
  return s;
}

CheatResistantClock::CheatResistantClock() : CheatResistantClock(Sources::Device()) {}

CheatResistantClock::CheatResistantClock(Sources sources) : _sources(std::move(sources)) {}

void CheatResistantClock::SessionStart() {
  // Each start takes all three samples anew, so a changed device clock is taken up here.
  _anchorUtc = _sources.deviceUtcTicks();
  _anchorOffset = _sources.utcOffsetTicks();
  _anchorMonotonic = _sources.monotonicTicks();
  _anchored = true;
  _inSession = true;
  ++_sessions;
}

// The anchor stays: between sessions (the app paused) the time still runs on from it.
void CheatResistantClock::SessionEnd() {
  _inSession = false;
}

int64_t CheatResistantClock::Elapsed() const {
  int64_t elapsed = _sources.monotonicTicks() - _anchorMonotonic;
  // A counter reading below its anchor counts as no progress, which keeps the time from falling
  // below the anchor.
  return elapsed < 0 ? 0 : elapsed;
}

int64_t CheatResistantClock::CurrentUtcTicks() const {
  if (!_anchored) return _sources.deviceUtcTicks();
  return _anchorUtc + Elapsed();
}

int64_t CheatResistantClock::CurrentLocalTicks() const {
  if (!_anchored) return _sources.deviceUtcTicks() + _sources.utcOffsetTicks();
  return _anchorUtc + _anchorOffset + Elapsed();
}

}  // namespace Korvelsoft
