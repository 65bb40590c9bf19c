/*
 * Reads the machine's real clocks and waits on them; WaitUntil takes its deadline on the same
 * steady clock that SteadyMs reads, so a caller adds its delay to SteadyMs.
 */
#include "platform/net/AmplitudeClock.h"

#include <chrono>

namespace Engine {
namespace {

class SystemClock final : public AmplitudeClock {
 public:
  int64_t WallMs() override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }
  int64_t SteadyMs() override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
  void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& condition,
                 int64_t deadlineMs) override {
    // FOREVER must leave here: converted to the finer ticks of steady_clock, usually nanoseconds,
    // the largest int64_t of milliseconds would overflow.
    if (deadlineMs == FOREVER) {
      condition.wait(lock);
      return;
    }
    using namespace std::chrono;
    condition.wait_until(lock, steady_clock::time_point(milliseconds(deadlineMs)));
  }
};

}  // namespace

AmplitudeClock& AmplitudeClock::System() {
  // Never destroyed: a client that outlives static destruction still has its clock.
  static auto* clock = new SystemClock();
  return *clock;
}

}  // namespace Engine
