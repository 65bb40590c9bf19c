#pragma once
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <mutex>

namespace Engine {

// Time as the analytics client sees it. Event times and sessions read the wall clock; the
// flush interval, the back-off and the quit limit read the steady clock and wait through
// WaitUntil, so a test drives all timing with a clock of its own and never sleeps.
class AmplitudeClock {
 public:
  static constexpr int64_t FOREVER = std::numeric_limits<int64_t>::max();

  virtual ~AmplitudeClock() = default;
  // Milliseconds since 1970-01-01 00:00 UTC.
  virtual int64_t WallMs() = 0;
  // Milliseconds on a clock that never goes back.
  virtual int64_t SteadyMs() = 0;
  // Blocks on `condition` (whose mutex `lock` holds) until it is notified, the steady clock
  // reaches `deadlineMs` (FOREVER: no deadline), or spuriously. Callers re-check their state.
  virtual void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& condition,
                         int64_t deadlineMs) = 0;

  // The machine's clocks; lives for the whole process.
  static AmplitudeClock& System();
};

}  // namespace Engine
