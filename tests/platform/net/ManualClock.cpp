#include "ManualClock.h"

#include <algorithm>
#include <chrono>

void ManualClock::WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& condition,
                            int64_t deadlineMs) {
  Waiter waiter{lock.mutex(), &condition, deadlineMs};
  {
    std::lock_guard guard(_mutex);
    // Checked after registering, under the clock's mutex: an Advance either is seen here or
    // comes after and notifies this waiter.
    if (_steady.load() >= deadlineMs) return;
    _waiters.push_back(&waiter);
  }
  _changed.notify_all();
  condition.wait(lock);
  std::lock_guard guard(_mutex);
  _waiters.erase(std::find(_waiters.begin(), _waiters.end(), &waiter));
}

void ManualClock::Advance(int64_t ms) {
  std::vector<Waiter> waiters;
  {
    std::lock_guard guard(_mutex);
    _steady += ms;
    _wall += ms;
    for (Waiter* w : _waiters) waiters.push_back(*w);
  }
  // Taking each waiter's own mutex means it is inside its wait, so the notification lands.
  for (const Waiter& w : waiters) {
    std::lock_guard guard(*w.mutex);
    w.condition->notify_all();
  }
}

bool ManualClock::AwaitWaiter(int64_t deadline) {
  std::unique_lock lock(_mutex);
  return _changed.wait_for(lock, std::chrono::seconds(10), [&] {
    return std::any_of(_waiters.begin(), _waiters.end(), [&](Waiter* w) { return w->deadline == deadline; });
  });
}
