#pragma once
#include "platform/engine/Component.h"
#include "platform/vars/GameEvent.h"
#include "platform/vars/Subscription.h"

namespace Pitfray {

// A short hold of the picture each time `trigger` is raised (a kill): for `realSeconds` of real
// time poses, particles and the camera stand still, so the blow is felt. Presentation only:
// the game clock and physics go on through it (World::FreezePresentation).
class HitPause : public Engine::Component {
 public:
  Engine::GameEvent* trigger = nullptr;
  float realSeconds = 0.05f;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Engine::Subscription _subscription;
};

}  // namespace Pitfray
