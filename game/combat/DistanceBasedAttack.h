#pragma once
#include <cstdint>

#include "game/combat/AttackComponent.h"

namespace Pitfray {

class DamageSystem;

// Strikes the target if it is still within reach on the ground plane at the hit moment.
class DistanceBasedAttack : public AttackComponent {
 public:
  int32_t damage = 0;
  float attackHitRange = 0.0f;
  const DamageSystem* damageSystem = nullptr;

  void Attack(IEntity& target) override;
};

}  // namespace Pitfray
