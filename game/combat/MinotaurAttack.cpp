/*
 * Uses the weapon's sphere as a hit test for a swing at one target; the shake and the effect come
 * before the test, so a miss has them too.
 */
#include "game/combat/MinotaurAttack.h"

#include <span>

#include "game/combat/DamageSystem.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/IEntity.h"
#include "game/combat/MovementComponent.h"
#include "game/combat/Utils.h"
#include "game/presentation/VFXSystem.h"
#include "platform/camera/ImpulseSource.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace Pitfray {

void MinotaurAttack::Start() {
  // Attack still reads the position and radius of the switched-off object.
  if (weaponCollider) weaponCollider->gameObject().SetActive(false);
}

void MinotaurAttack::Attack(IEntity& target) {
  if (impulseSource) impulseSource->GenerateImpulse();
  if (!weaponCollider) return;
  const Engine::Vector3 center = weaponCollider->transform().position();
  VFXSystem::SpawnVFX(axeParticles, center);
  // Only the count matters; the colliders written to the buffer are never read.
  const int found =
      Engine::Physics::OverlapSphere(center, weaponCollider->radius, layermask, std::span(_colliders));
  if (found <= 0) return;
  // Whatever was found, it is the target that is hit.
  if (MovementComponent* movement = target.GetMovementComponent())
    movement->AddExternalForce(
        Utils::GetKnockbackVelocity(transform().position(), target.WorldPos(), knockbackForce), 1.0f);
  // The knockback above does not depend on what becomes of the damage.
  if (damageSystem) damageSystem->ApplyDamage(damage, target.GetHealthComponent());
}

}  // namespace Pitfray
