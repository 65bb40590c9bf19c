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

// Gives the trap settings, the upgrade levels and their costs and the trap tags of the registry
// their designer values, and resolves them for the trap templates.
TrapSettings PrepareTrapSettings(const TrapsContent& content, LevelAssets& level);

}  // namespace Pitfray
