#pragma once
#include <string>

#include "app/content/TrapsContent.h"
#include "app/scenes/LevelAssets.h"
#include "game/traps/ExplodingBarrelTrapGameSettings.h"
#include "game/traps/FirePitTrapGameSettings.h"
#include "game/traps/SpinnerTrapGameSettings.h"
#include "platform/vars/Variable.h"

namespace Pitfray {

class DamageSystem;
class TrapUpgradeSystem;

// Everything the trap templates read, resolved once per scene build.
struct TrapSettings {
  SpinnerTrapGameSettings* spinnerEnemy;
  SpinnerTrapGameSettings* spinnerPlayer;
  FirePitTrapGameSettings* firePitEnemy;
  FirePitTrapGameSettings* firePitPlayer;
  ExplodingBarrelTrapGameSettings* barrelEnemy;
  ExplodingBarrelTrapGameSettings* barrelPlayer;
  TrapUpgradeSystem* upgradeSystem;
  Engine::Variable<std::string>* knockbackTrapsTag;
  Engine::Variable<std::string>* moveableTrapsTag;
  DamageSystem* damageSystem;
};

// The three kinds' settings assets, their records by level and costs, their upgrade systems and
// the TrapUpgradeSystem that holds them, with the records of the current levels loaded. The level
// variables get their starting level only where the registry does not hold them yet: bought levels
// outlive the scenes. The boot makes them before the upgrade save section loads into them; every
// scene that uses them makes them again from the same content.
TrapUpgradeSystem& PrepareTrapUpgrades(const TrapsContent& content, Engine::Assets& assets);

// Gives the trap settings, the upgrade levels and their costs and the trap tags of the registry
// their designer values, and resolves them for the trap templates.
TrapSettings PrepareTrapSettings(const TrapsContent& content, LevelAssets& level);

}  // namespace Pitfray
