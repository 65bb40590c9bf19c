#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/vars/Reference.h"

namespace Pitfray {

// A wall that reflects the knock-back of enemies and movable traps touching it, about the wall's
// forward axis (which must be perpendicular to its face; its sign does not matter).
class WallBouncer : public Engine::Component {
 public:
  Engine::Reference<std::string> enemyTag;
  Engine::Reference<std::string> moveableTrapTag;

 protected:
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnCollisionEnter(const Engine::Collision& collision) override;

 private:
  void BounceOff(Engine::Collider& other);
};

}  // namespace Pitfray
