#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "game/traps/ExplodingBarrelTrapUpgradeSystem.h"
#include "game/traps/FirePitTrapUpgradeSystem.h"
#include "game/traps/SpinnerTrapUpgradeSystem.h"
#include "game/traps/TrapUpgradeSystem.h"
#include "platform/vars/SharedList.h"
#include "platform/vars/Variable.h"

namespace Pitfray::Testing {

// One kind's upgrade system over `levels` levels whose records differ in damage (10, 20, ... on the
// enemy side, 1, 2, ... on the player side), each upgrade costing 100 more than the last.
template <class System, class Settings, class Upgrade, class Record>
struct KindUpgrades {
  Settings enemySide, playerSide;
  Upgrade enemyUpgrade, playerUpgrade;
  Engine::Variable<int> level;
  Engine::SharedList<int> costs;
  System system;

  explicit KindUpgrades(int levels) {
    std::vector<int> cost;
    for (int i = 0; i < levels; ++i) {
      auto e = std::make_shared<Record>();
      e->damage = 10 * (i + 1);
      enemyUpgrade.trapDatas.push_back(e);
      auto p = std::make_shared<Record>();
      p->damage = i + 1;
      playerUpgrade.trapDatas.push_back(p);
      cost.push_back(i + 1 < levels ? 100 * (i + 1) : 0);
    }
    costs.Assign(cost);
    level.Initialize(0);
    system.enemySettings = &enemySide;
    system.playerSettings = &playerSide;
    system.enemyUpgrade = &enemyUpgrade;
    system.playerUpgrade = &playerUpgrade;
    system.level = &level;
    system.upgradeCost = &costs;
  }
};

// The three kinds: the spinner with 3 levels, the fire pit with 4, the barrel with 2.
class TrapUpgradesFixture : public ::testing::Test {
 protected:
  TrapUpgradesFixture() {
    upgrades.spinnerTrapUpgradeSystem = &spinner.system;
    upgrades.firePitTrapUpgradeSystem = &firePit.system;
    upgrades.explodingBarrelTrapUpgradeSystem = &barrel.system;
  }

  KindUpgrades<SpinnerTrapUpgradeSystem, SpinnerTrapGameSettings, SpinnerTrapUpgradeSettings, SpinnerTrapData>
      spinner{3};
  KindUpgrades<FirePitTrapUpgradeSystem, FirePitTrapGameSettings, FirePitTrapUpgradeSettings, FirePitTrapData>
      firePit{4};
  KindUpgrades<ExplodingBarrelTrapUpgradeSystem, ExplodingBarrelTrapGameSettings,
               ExplodingBarrelTrapUpgradeSettings, ExplodingBarrelTrapData>
      barrel{2};
  TrapUpgradeSystem upgrades;
};

}  // namespace Pitfray::Testing
