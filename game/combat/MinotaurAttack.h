#pragma once
#include <array>
#include <cstdint>

#include "game/combat/AttackComponent.h"
#include "game/presentation/VFXObject.h"
#include "platform/engine/Template.h"

namespace Engine {
class Collider;
class ImpulseSource;
class SphereCollider;
}  // namespace Engine

namespace Pitfray {

class DamageSystem;

// An area swing: the camera shakes, the axe effect plays, and if anything in the layer mask is
// inside the weapon's sphere the target is knocked back and damaged.
class MinotaurAttack : public AttackComponent {
 public:
  Engine::Template<VFXObject> axeParticles;
  // Serves only as a sphere shape: its object is switched off on the first frame.
  Engine::SphereCollider* weaponCollider = nullptr;
  int32_t damage = 0;
  float knockbackForce = 0.0f;
  int layermask = 0;
  const DamageSystem* damageSystem = nullptr;
  Engine::ImpulseSource* impulseSource = nullptr;

  void Attack(IEntity& target) override;

 protected:
  void Start() override;

 private:
  std::array<Engine::Collider*, 10> _colliders{};
};

}  // namespace Pitfray
