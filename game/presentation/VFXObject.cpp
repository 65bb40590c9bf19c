#include "game/presentation/VFXObject.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace Pitfray {

void VFXObject::Activate() {
  PoolableBehaviour::Activate();
  removeRoutine.Reset();
  TweenTriggerData::RestartAll(activateEffectsData);
  if (autoRemove) removeRoutine = StartRoutine(RemoveRoutine(autoRemoveDelay));
}

void VFXObject::Remove(float delay) {
  removeRoutine = StartRoutine(RemoveRoutine(delay));
}

void VFXObject::TriggerSpreadEffect() {
  TweenTriggerData::RestartAll(spreadEffectsData);
}

Engine::Routine VFXObject::RemoveRoutine(float delay) {
  if (delay > 0.0f) co_await Engine::WaitForSeconds(delay);
  if (removeEffectDuration > 0.0f) {
    TweenTriggerData::RestartAll(removeEffectsData);
    co_await Engine::WaitForSeconds(removeEffectDuration);
  }
  // Cleared first, so that the deactivation below does not come back through OnDisable.
  removeRoutine.Reset();
  if (destroy)
    Engine::Destroy(gameObject());
  else
    Deactivate();
}

void VFXObject::OnDisable() {
  if (!removeRoutine.valid()) return;
  removeRoutine.Reset();
  // An effect being destroyed has no pool to go back to.
  if (!gameObject().isDestroyed()) Deactivate();
}

}  // namespace Pitfray
