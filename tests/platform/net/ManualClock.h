#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/net/AmplitudeClock.h"

// A clock that moves only when the test says so. Waiters are woken by Advance, and the test
// can wait until a thread waits for a given deadline, so timing is checked without sleeping.
class ManualClock final : public Engine::AmplitudeClock {
 public:
  static constexpr int64_t START_WALL_MS = 1700000000000;
  static constexpr int64_t START_STEADY_MS = 500000;

  int64_t WallMs() override { return _wall.load(); }
  int64_t SteadyMs() override { return _steady.load(); }
  void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& condition,
                 int64_t deadlineMs) override;

  // Moves both clocks.
  void Advance(int64_t ms);
  // Moves the wall clock only (time in the background, say) without firing timers.
  void AdvanceWall(int64_t ms) { _wall += ms; }
  // True once some thread waits for exactly `deadline`; false after 10 s of real time.
  bool AwaitWaiter(int64_t deadline);

 private:
  struct Waiter {
    std::mutex* mutex;
    std::condition_variable* condition;
    int64_t deadline;
  };
  std::atomic<int64_t> _wall{START_WALL_MS};
  std::atomic<int64_t> _steady{START_STEADY_MS};
  std::mutex _mutex;
  std::condition_variable _changed;
  std::vector<Waiter*> _waiters;
};
