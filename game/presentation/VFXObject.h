#pragma once
#include <vector>

#include "game/pooling/PoolableBehaviour.h"
#include "game/presentation/TweenTriggerData.h"
#include "platform/engine/Routine.h"

namespace Pitfray {

// A pooled visual effect: authored tweens when it shows up, spreads and vanishes, and an
// optional removal of itself after a delay.
class VFXObject : public Tintmarch::Helpers::Pooling::PoolableBehaviour {
 public:
  bool autoRemove = false;
  float autoRemoveDelay = 1.0f;
  bool destroy = false;
  float removeEffectDuration = 0.0f;
  std::vector<TweenTriggerData> activateEffectsData;
  std::vector<TweenTriggerData> removeEffectsData;
  std::vector<TweenTriggerData> spreadEffectsData;
  Engine::RoutineHandle removeRoutine;

  void Activate() override;
  // Entry points for authored events; no game code calls them.
  void Remove(float delay);
  void TriggerSpreadEffect();

  bool removalPending() const { return removeRoutine.valid(); }

 protected:
  // Switched off while a removal was pending: straight back to the pool.
  void OnDisable() override;

 private:
  Engine::Routine RemoveRoutine(float delay);
};

}  // namespace Pitfray
