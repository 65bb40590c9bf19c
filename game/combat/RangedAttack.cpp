/*
 * Shows the charge effect during the wind-up, then at the hit moment swaps it for the firing
 * effect and launches one projectile from the pool.
 */
#include "game/combat/RangedAttack.h"

#include "game/combat/IEntity.h"
#include "game/combat/Projectile.h"
#include "game/pooling/ObjectPooler.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace Pitfray {

void RangedAttack::StartAttack() {
  if (chargeParticles) chargeParticles->SetActive(true);
}

void RangedAttack::Attack(IEntity& target) {
  if (chargeParticles) chargeParticles->SetActive(false);
  if (attackParticles) attackParticles->Play();
  Projectile* projectile =
      Tintmarch::Helpers::Pooling::ObjectPooler::GetOrCreateAvailableObject(projectileTemplate);
  if (!projectile) return;
  projectile->Activate();
  // Placed before Setup, which derives the flight direction from this position; without an
  // attackSource the shot starts at this object.
  projectile->transform().SetPosition(attackSource ? attackSource->position() : transform().position());
  projectile->Setup(damage, projectileSpeed, knockback, target);
}

}  // namespace Pitfray
