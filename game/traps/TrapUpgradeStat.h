#pragma once
#include <string>
#include <vector>

#include "game/traps/ExplodingBarrelTrapData.h"
#include "game/traps/FirePitTrapData.h"
#include "game/traps/SpinnerTrapData.h"

namespace Pitfray {

// One number an upgrade level sets, read from the kind's records, for whoever shows the levels
// side by side. `name` is a stable key the screen finds its label and format by.
struct TrapUpgradeStat {
  std::string name;
  float value = 0.0f;

  bool operator==(const TrapUpgradeStat&) const = default;
};

// What a player feels of each kind, from the records of one level: the hit numbers from the enemy
// record, what belongs to the trap as a whole (the pit's rhythm, the barrel's radius and
// cooldown) from the player record, as the traps read them.
std::vector<TrapUpgradeStat> UpgradeStatsOf(const SpinnerTrapData& enemy, const SpinnerTrapData& player);
std::vector<TrapUpgradeStat> UpgradeStatsOf(const FirePitTrapData& enemy, const FirePitTrapData& player);
std::vector<TrapUpgradeStat> UpgradeStatsOf(const ExplodingBarrelTrapData& enemy,
                                            const ExplodingBarrelTrapData& player);

}  // namespace Pitfray
