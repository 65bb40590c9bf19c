#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {
class GameObject;
}

namespace Pitfray {

// Keeps an effect on a moving object: every frame, after the target has moved, the effect's
// object stands at the target's position plus `offset`. When the target is gone the effect stops
// emitting and stays where it was, so its last particles die out there (and an effect that ends
// itself, ParticleReturnWhenDone, then goes).
class ParticleFollowTarget : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> target;
  Engine::Vector3 offset;

  void SetTarget(Engine::GameObject* t, Engine::Vector3 withOffset = {});

 protected:
  void OnEnable() override { _stopped = false; }
  void LateUpdate() override;

 private:
  bool _following = false;
  bool _stopped = false;
};

}  // namespace Pitfray
