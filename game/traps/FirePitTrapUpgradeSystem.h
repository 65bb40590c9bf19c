#pragma once
#include "game/traps/FirePitTrapGameSettings.h"
#include "game/traps/FirePitTrapUpgradeSettings.h"
#include "game/traps/TrapKindUpgradeSystem.h"

namespace Pitfray {

// A settings asset: loads the fire pit's records of the current upgrade level.
class FirePitTrapUpgradeSystem
    : public TrapKindUpgradeSystem<FirePitTrapGameSettings, FirePitTrapUpgradeSettings> {};

}  // namespace Pitfray
