#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"

namespace Engine {

class Component;

// The routines of one world: which are running, whose they are, and resuming those whose wait
// is over once a frame. Slots are reused (a handle carries its slot's generation), and a routine
// that stops itself while on the stack is freed once it suspends. Whether an owner may start a
// routine at all is the world's call.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock);
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine's first step before returning.
  RoutineHandle Start(const Component& owner, Routine routine);
  void Stop(RoutineHandle& handle);
  void StopAll(const Component& owner);
  bool IsRunning(const RoutineHandle& handle) const;
  size_t count() const { return _order.size(); }

  // The frame's routine step: resumes, in start order, every routine whose wait is over.
  void ResumeDue();

 private:
  struct Slot {
    Routine::Handle handle;
    const Component* owner = nullptr;
    uint32_t generation = 0;
    bool running = false;
    bool stopRequested = false;
    bool inUse = false;
  };

  bool Resume(int32_t index);
  void Finish(int32_t index);

  const Clock& _clock;
  std::vector<Slot> _slots;
  std::vector<RoutineHandle> _order;  // started routines in start order
  std::vector<int32_t> _free;
};

}  // namespace Engine
