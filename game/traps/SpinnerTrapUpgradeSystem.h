#pragma once
#include "game/traps/SpinnerTrapGameSettings.h"
#include "game/traps/SpinnerTrapUpgradeSettings.h"
#include "game/traps/TrapKindUpgradeSystem.h"

namespace Pitfray {

// A settings asset: loads the spinner's records of the current upgrade level. It has the fields of
// the other kinds' systems, so the spinner is upgraded like them.
class SpinnerTrapUpgradeSystem
    : public TrapKindUpgradeSystem<SpinnerTrapGameSettings, SpinnerTrapUpgradeSettings> {};

}  // namespace Pitfray
