#pragma once
#include "platform/engine/Component.h"
#include "platform/vars/GameEvent.h"
#include "platform/vars/Subscription.h"

namespace Engine {
class ParticleSystem;
}

namespace Pitfray {

// A burst of `count` particles from its object's particle system (or the first in its children)
// every time `burstEvent` is raised while it is enabled, whether the system plays or not.
class ParticleBurstOnEvent : public Engine::Component {
 public:
  Engine::GameEvent* burstEvent = nullptr;
  int count = 20;

  void Burst();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Engine::Subscription _subscription;
};

}  // namespace Pitfray
