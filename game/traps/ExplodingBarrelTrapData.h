#pragma once
#include <cstdint>

namespace Pitfray {

// The barrel's numbers for one side. Fuse, radius, respawn cooldown and fire multiplier belong to
// the trap as a whole and are read from the player record only.
struct ExplodingBarrelTrapData {
  float explosionDelay = 2.0f;
  int32_t damage = 10;
  // Truncated to a whole number when applied.
  float damageMultiplierWhenHitFire = 2.0f;
  float barrelRespawnCooldownAfterExplosion = 5.0f;
  float blastRadius = 1.0f;
  float blastKnockbackForce = 10.0f;
  float blastKnockbackMultiplierWhenHitFire = 1.0f;
  float knockbackBaseRecoveryTime = 1.0f;
  float knockbackRecoveryTimeMultiplier = 1.0f;
};

}  // namespace Pitfray
