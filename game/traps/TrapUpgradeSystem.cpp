/*
 * Reaches the three kinds' upgrade systems by trap id and loads them together. KindUpgrade hands a
 * kind out through the shared base type, so callers can walk Kinds and treat the entries alike. A
 * system pointer may be null, and callers of KindUpgrade have to check for it.
 */
#include "game/traps/TrapUpgradeSystem.h"

#include "game/traps/ExplodingBarrelTrapUpgradeSystem.h"
#include "game/traps/FirePitTrapUpgradeSystem.h"
#include "game/traps/SpinnerTrapUpgradeSystem.h"

namespace Pitfray {

const std::vector<TrapId>& TrapUpgradeSystem::Kinds() {
  // Built once, on the first call, so the returned reference stays valid afterwards.
  static const std::vector<TrapId> kinds{TrapId::Spinner, TrapId::FirePit, TrapId::ExplodingBarrel};
  return kinds;
}

void TrapUpgradeSystem::LoadTrapValues() {
  if (spinnerTrapUpgradeSystem) spinnerTrapUpgradeSystem->LoadTrapValues();
  if (firePitTrapUpgradeSystem) firePitTrapUpgradeSystem->LoadTrapValues();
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

TrapKindUpgrade* TrapUpgradeSystem::KindUpgrade(TrapId id) const {
  switch (id) {
    case TrapId::Spinner:
      // The header only declares these classes; converting to the base pointer needs their full
      // definitions, included above.
      return spinnerTrapUpgradeSystem;
    case TrapId::FirePit:
      return firePitTrapUpgradeSystem;
    case TrapId::ExplodingBarrel:
      return explodingBarrelTrapUpgradeSystem;
    default:
      return nullptr;
  }
}

}  // namespace Pitfray
