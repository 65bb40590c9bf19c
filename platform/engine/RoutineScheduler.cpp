/*
 * Runs coroutines in numbered slots that are used again once a routine ends. Start fills a slot,
 * enters it in the start-order list and runs the first step; from then on ResumeDue looks at each
 * routine's wait state and resumes those whose wait is over. Finish empties a slot and raises its
 * generation, so older handles to it stop matching. A routine that is on the stack is only flagged
 * for stopping, and Resume finishes it when control comes back.
 */
#include "platform/engine/RoutineScheduler.h"

#include <algorithm>

#include "platform/engine/CallHook.h"

namespace Engine {

RoutineScheduler::RoutineScheduler(const Clock& clock) : _clock(clock) {
  _slots.reserve(64);
  _order.reserve(64);
}

RoutineHandle RoutineScheduler::Start(const Component& owner, Routine routine) {
  int32_t index;
  if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
  } else {
    index = static_cast<int32_t>(_slots.size());
    _slots.emplace_back();
  }
  Slot& slot = _slots[static_cast<size_t>(index)];
  slot.handle = routine.Release();
  slot.owner = &owner;
  slot.inUse = true;
  slot.running = false;
  slot.stopRequested = false;
  RoutineHandle handle{index, slot.generation};
  // Entered before the first step runs, so a routine started from inside that step comes after
  // this one in the order.
  _order.push_back(handle);
  Resume(index);
  return handle;
}

bool RoutineScheduler::Resume(int32_t index) {
  {
    Slot& slot = _slots[static_cast<size_t>(index)];
    slot.running = true;
    slot.handle.promise().wait = {};
  }
  _slots[static_cast<size_t>(index)].handle.resume();  // the slot vector may grow inside
  // Looked up again, because a reference taken before the resume would dangle if the vector grew.
  Slot& slot = _slots[static_cast<size_t>(index)];
  slot.running = false;
  if (slot.stopRequested || slot.handle.done()) {
    Finish(index);
    return false;
  }
  return true;
}

void RoutineScheduler::Finish(int32_t index) {
  Slot& slot = _slots[static_cast<size_t>(index)];
  if (!slot.inUse) return;
  Routine::Handle h = slot.handle;
  slot.handle = {};
  slot.inUse = false;
  slot.owner = nullptr;
  slot.stopRequested = false;
  slot.generation += 1;
  _free.push_back(index);
  // Destroyed last, when the slot is already consistent: destructors of the coroutine's locals may
  // call back into the scheduler.
  if (h) h.destroy();
}

void RoutineScheduler::Stop(RoutineHandle& handle) {
  if (!IsRunning(handle)) {
    handle.Reset();
    return;
  }
  Slot& slot = _slots[static_cast<size_t>(handle.slot)];
  if (slot.running)
    slot.stopRequested = true;  // it is on the stack: its frame goes once it suspends
  else
    Finish(handle.slot);
  handle.Reset();
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (size_t i = 0; i < _slots.size(); ++i) {
    Slot& slot = _slots[i];
    if (!slot.inUse || slot.owner != &owner) continue;
    if (slot.running)
      slot.stopRequested = true;
    else
      Finish(static_cast<int32_t>(i));
  }
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
  if (handle.slot < 0 || static_cast<size_t>(handle.slot) >= _slots.size()) return false;
  const Slot& slot = _slots[static_cast<size_t>(handle.slot)];
  return slot.inUse && !slot.stopRequested && slot.generation == handle.generation;
}

void RoutineScheduler::ResumeDue() {
  // Drop ended routines; a reused slot is a new routine with its own, later entry.
  std::erase_if(_order, [this](const RoutineHandle& h) { return !IsRunning(h); });
  // The count is fixed first, so routines started during this pass are left for the next one.
  for (size_t k = 0, n = _order.size(); k < n; ++k) {
    RoutineHandle h = _order[k];
    if (!IsRunning(h)) continue;
    int32_t index = h.slot;
    Slot& slot = _slots[static_cast<size_t>(index)];
    if (slot.running) continue;
    detail::WaitState& w = slot.handle.promise().wait;
    // A wait begun in frame 10 is first looked at in frame 11, even one of zero seconds.
    if (_clock.frameCount <= w.sinceFrame) continue;
    bool ready = true;
    switch (w.kind) {
      case detail::WaitKind::Seconds:
        ready = _clock.time >= w.untilUnits;
        break;
      case detail::WaitKind::Until:
        // A condition that throws ends its routine.
        if (!CallHook("Engine", "unknown exception in a routine condition",
                      [&] { ready = w.predicate && w.predicate(); })) {
          Finish(index);
          continue;
        }
        break;
      default:
        break;
    }
    if (ready) Resume(index);
  }
}

}  // namespace Engine
