/*
 * Picks the numbers shown for each trap kind out of its two records and gives them the names the
 * upgrade screen's rows look up. If a name changes here, a row still using the old one shows no
 * current value.
 */
#include "game/traps/TrapUpgradeStat.h"

namespace Pitfray {

// Both numbers come from the enemy record, so the player one is left unnamed.
std::vector<TrapUpgradeStat> UpgradeStatsOf(const SpinnerTrapData& enemy, const SpinnerTrapData&) {
  return {{"damage", static_cast<float>(enemy.damage)}, {"knockback", enemy.knockbackForce}};
}

std::vector<TrapUpgradeStat> UpgradeStatsOf(const FirePitTrapData& enemy, const FirePitTrapData& player) {
  return {{"burnDamage", static_cast<float>(enemy.damage)},
          {"burstTime", player.damageDuration},
          {"breakTime", player.breakDuration}};
}

std::vector<TrapUpgradeStat> UpgradeStatsOf(const ExplodingBarrelTrapData& enemy,
                                            const ExplodingBarrelTrapData& player) {
  return {{"damage", static_cast<float>(enemy.damage)},
          {"blastRadius", player.blastRadius},
          {"knockback", enemy.blastKnockbackForce},
          {"respawnTime", player.barrelRespawnCooldownAfterExplosion}};
}

}  // namespace Pitfray
