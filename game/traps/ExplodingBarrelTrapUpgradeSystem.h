#pragma once
#include "game/traps/ExplodingBarrelTrapGameSettings.h"
#include "game/traps/ExplodingBarrelTrapUpgradeSettings.h"
#include "game/traps/TrapKindUpgradeSystem.h"

namespace Pitfray {

// A settings asset: loads the barrel's records of the current upgrade level.
class ExplodingBarrelTrapUpgradeSystem
    : public TrapKindUpgradeSystem<ExplodingBarrelTrapGameSettings, ExplodingBarrelTrapUpgradeSettings> {};

}  // namespace Pitfray
