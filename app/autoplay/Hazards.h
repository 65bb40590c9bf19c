#pragma once
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Collider;
class GameObject;
class World;
}  // namespace Engine

namespace Pitfray {

class Projectile;
class TrapBuildingSystem;

// Places that hurt: the reach of every standing trap, measured once per trap from its
// colliders, and enemy shots in flight, refreshed every frame.
class Hazards {
 public:
  struct Reach {
    Engine::Ref<Engine::GameObject> trap;
    Engine::Vector3 centre;
    float radius = 0.0f;
  };

  void Clear() { _trapReach.clear(); }
  void Gather(Engine::World& world, const TrapBuildingSystem* building);
  // How much harm standing at `q` risks.
  float Cost(const Engine::Vector3& q) const;
  const std::vector<Reach>& trapReach() const { return _trapReach; }

 private:
  struct Shot {
    Engine::Vector3 from, to;
  };
  std::vector<Reach> _trapReach;
  std::vector<Shot> _shots;
  // Reused every frame.
  std::vector<Projectile*> _projectiles;
  std::vector<Engine::Collider*> _colliders;
};

}  // namespace Pitfray
