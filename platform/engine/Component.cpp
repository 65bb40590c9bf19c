/*
 * Passes a component's requests on to its world, which does the actual work. The world is reached
 * through the owning game object, so a component has to be attached before it uses these.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace Engine {

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  // Stored before the world is told, so code reached from the calls below already reads the new
  // value.
  _enabled = enabled;
  if (enabled)
    world().ActivateComponent(*this);
  else
    world().DeactivateComponent(*this);
}

// Not the same as enabled(), which stays true on an inactive object.
bool Component::isActiveAndEnabled() const { return _live; }

void Component::IdleFrameHooks(uint8_t hooks) { world().SetHooksIdle(*this, hooks, true); }
void Component::WakeFrameHooks(uint8_t hooks) { world().SetHooksIdle(*this, hooks, false); }

bool Component::CompareTag(const std::string& tag) const { return _gameObject->tag == tag; }

RoutineHandle Component::StartRoutine(Routine routine) { return world().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle& handle) { world().StopRoutine(handle); }
void Component::StopAllRoutines() { world().StopRoutines(*this); }
bool Component::IsRoutineRunning(const RoutineHandle& handle) const { return world().IsRunning(handle); }

}  // namespace Engine
