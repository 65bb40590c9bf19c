#pragma once
#include <cstdint>

#include "game/combat/AttackComponent.h"
#include "platform/engine/Template.h"

namespace Engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace Engine

namespace Pitfray {

class Projectile;

// Charges while winding up and launches a pooled projectile at the target at the hit moment.
class RangedAttack : public AttackComponent {
 public:
  int32_t damage = 0;
  float projectileSpeed = 0.0f;
  float knockback = 0.0f;
  Engine::Template<Projectile> projectileTemplate;
  Engine::GameObject* chargeParticles = nullptr;
  Engine::ParticleSystem* attackParticles = nullptr;
  Engine::Transform* attackSource = nullptr;

  void StartAttack() override;
  void Attack(IEntity& target) override;
};

}  // namespace Pitfray
