/*
 * Measures reach on x and z alone, so height makes no difference, and leaves lowering health to
 * the damage system.
 */
#include "game/combat/DistanceBasedAttack.h"

#include "game/combat/DamageSystem.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/IEntity.h"
#include "platform/engine/Transform.h"

namespace Pitfray {

void DistanceBasedAttack::Attack(IEntity& target) {
  const Engine::Vector3 self = transform().position();
  const Engine::Vector3 other = target.WorldPos();
  const float distance = Engine::Vector2::Distance({self.x, self.z}, {other.x, other.z});
  // Strictly less: a range of 0 never hits.
  if (distance < attackHitRange && damageSystem)
    damageSystem->ApplyDamage(damage, target.GetHealthComponent());
}

}  // namespace Pitfray
