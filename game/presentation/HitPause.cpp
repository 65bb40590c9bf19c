/*
 * Listens to the trigger while enabled, and reads realSeconds at each raise, so a changed value
 * counts from the next one.
 */
#include "game/presentation/HitPause.h"

#include "platform/engine/World.h"

namespace Pitfray {

void HitPause::OnEnable() {
  if (trigger) _subscription = trigger->AddListener([this] { world().FreezePresentation(realSeconds); });
}

void HitPause::OnDisable() {
  _subscription.Reset();
}

}  // namespace Pitfray
