/*
 * Records in a suspending coroutine's promise what it waits for, stamped with the frame in which
 * the wait began according to the current World's clock.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/CallHook.h"
#include "platform/engine/World.h"

namespace Engine {

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  const Clock& c = World::Current().clock();
  auto& w = h.promise().wait;
  w.kind = detail::WaitKind::Seconds;
  w.sinceFrame = c.frameCount;
  // The end time is fixed at suspension, so changing seconds afterwards has no effect on this
  // wait.
  w.untilUnits = c.time + Clock::FromSeconds(seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const {
  auto& w = h.promise().wait;
  w.kind = detail::WaitKind::NextFrame;
  w.sinceFrame = World::Current().clock().frameCount;
}

void WaitUntil::await_suspend(Routine::Handle h) {
  auto& w = h.promise().wait;
  w.kind = detail::WaitKind::Until;
  w.sinceFrame = World::Current().clock().frameCount;
  // Moving hands the predicate to the promise, which is why this await_suspend is not const.
  w.predicate = std::move(predicate);
}

// Called inside the coroutine's own handler, so the rethrow hands the logger what was thrown.
void Routine::promise_type::unhandled_exception() {
  CallHook("Engine", "unknown exception in a routine", [] { throw; });
}

}  // namespace Engine
