#include "game/traps/TrapUpgradeSystem.h"

#include "game/traps/ExplodingBarrelTrapUpgradeSystem.h"

namespace Pitfray {

void TrapUpgradeSystem::LoadTrapValues() {
  if (explodingBarrelTrapUpgradeSystem) explodingBarrelTrapUpgradeSystem->LoadTrapValues();
}

TrapUpgradeSystem::TrapUpgradeValues TrapUpgradeSystem::GetUpgradeValues(TrapId id) const {
  TrapUpgradeValues values;
  if (id != TrapId::ExplodingBarrel || !explodingBarrelTrapUpgradeSystem) return values;
  const ExplodingBarrelTrapUpgradeSystem& system = *explodingBarrelTrapUpgradeSystem;
  values.valueName = system.GetValueNames();
  values.currentValues = system.GetCurrentValue();
  values.nextValues = system.GetNextValue();
  values.upgradeCost = system.GetUpgradeCost();
  return values;
}

}  // namespace Pitfray
