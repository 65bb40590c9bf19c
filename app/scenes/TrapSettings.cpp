#include "app/scenes/TrapSettings.h"

#include <memory>
#include <vector>

#include "app/scenes/TrapAssets.h"
#include "game/traps/ExplodingBarrelTrapUpgradeSystem.h"
#include "game/traps/FirePitTrapUpgradeSystem.h"
#include "game/traps/TrapIdGenerator.h"
#include "game/traps/TrapUpgradeSystem.h"

namespace Pitfray {
namespace {

template <class Record>
std::vector<std::shared_ptr<Record>> Shared(const std::vector<Record>& records) {
  std::vector<std::shared_ptr<Record>> out;
  for (const Record& r : records) out.push_back(std::make_shared<Record>(r));
  return out;
}

template <class System, class Settings, class Upgrade, class Record>
System& UpgradeSystemOf(Engine::Assets& assets, const std::string& kind, Settings& enemy, Settings& player,
                        const TrapUpgradesContent<Record>& content, const char* levelName,
                        const char* costsName) {
  auto& enemyUpgrade = assets.Settings<Upgrade>(kind + "TrapEnemyUpgrade");
  auto& playerUpgrade = assets.Settings<Upgrade>(kind + "TrapPlayerUpgrade");
  enemyUpgrade.trapDatas = Shared(content.enemy);
  playerUpgrade.trapDatas = Shared(content.player);
  auto& level = assets.Variable<int>(levelName);
  level.Initialize(content.level);
  auto& costs = assets.List<int>(costsName);
  costs.Assign(content.costs);
  auto& system = assets.Settings<System>(kind + "TrapUpgradeSystem");
  system.enemySettings = &enemy;
  system.playerSettings = &player;
  system.enemyUpgrade = &enemyUpgrade;
  system.playerUpgrade = &playerUpgrade;
  system.level = &level;
  system.upgradeCost = &costs;
  return system;
}

}  // namespace

TrapSettings PrepareTrapSettings(const TrapsContent& c, LevelAssets& level) {
  Engine::Assets& assets = level.registry;
  TrapSettings s{};
  auto side = [&](auto& settings, const std::string& tag) -> auto& {
    settings.colliderTag = tag;
    return settings;
  };
  s.spinnerEnemy = &side(assets.Settings<SpinnerTrapGameSettings>("SpinnerTrapEnemySettings"), c.tags.enemy);
  s.spinnerPlayer =
      &side(assets.Settings<SpinnerTrapGameSettings>("SpinnerTrapPlayerSettings"), c.tags.player);
  s.spinnerEnemy->trapData = std::make_shared<SpinnerTrapData>(c.spinner.enemy);
  s.spinnerPlayer->trapData = std::make_shared<SpinnerTrapData>(c.spinner.player);

  s.firePitEnemy = &side(assets.Settings<FirePitTrapGameSettings>("FirePitTrapEnemySettings"), c.tags.enemy);
  s.firePitPlayer =
      &side(assets.Settings<FirePitTrapGameSettings>("FirePitTrapPlayerSettings"), c.tags.player);
  s.firePitEnemy->trapData = std::make_shared<FirePitTrapData>(c.firePit.enemy);
  s.firePitPlayer->trapData = std::make_shared<FirePitTrapData>(c.firePit.player);
  // Not loaded at level start: the pit keeps its authored records; kept for the upgrade query.
  UpgradeSystemOf<FirePitTrapUpgradeSystem, FirePitTrapGameSettings, FirePitTrapUpgradeSettings>(
      assets, "FirePit", *s.firePitEnemy, *s.firePitPlayer, c.firePit.upgrades,
      TrapAssets::FIRE_PIT_UPGRADE_LEVEL, TrapAssets::FIRE_PIT_UPGRADE_COSTS);

  s.barrelEnemy = &side(assets.Settings<ExplodingBarrelTrapGameSettings>("ExplodingBarrelTrapEnemySettings"),
                        c.tags.enemy);
  s.barrelPlayer = &side(
      assets.Settings<ExplodingBarrelTrapGameSettings>("ExplodingBarrelTrapPlayerSettings"), c.tags.player);
  auto& barrelUpgrades = UpgradeSystemOf<ExplodingBarrelTrapUpgradeSystem, ExplodingBarrelTrapGameSettings,
                                         ExplodingBarrelTrapUpgradeSettings>(
      assets, "ExplodingBarrel", *s.barrelEnemy, *s.barrelPlayer, c.explodingBarrel.upgrades,
      TrapAssets::BARREL_UPGRADE_LEVEL, TrapAssets::BARREL_UPGRADE_COSTS);
  // Trap building loads the records of the current level on its first frame; until then the
  // barrel reads the same ones.
  barrelUpgrades.LoadTrapValues();

  s.upgradeSystem = &assets.Settings<TrapUpgradeSystem>(TrapAssets::TRAP_UPGRADE_SYSTEM);
  s.upgradeSystem->explodingBarrelTrapUpgradeSystem = &barrelUpgrades;

  auto& generator = assets.Settings<TrapIdGenerator>("TrapIdGenerator");
  generator.trapId.RebuildFrom({"None", "Spinner", "FirePit", "ExplodingBarrel"});

  s.knockbackTrapsTag = &assets.Variable<std::string>(TrapAssets::KNOCKBACK_TRAPS_TAG);
  s.knockbackTrapsTag->Initialize(c.tags.knockbackTraps);
  s.moveableTrapsTag = &assets.Variable<std::string>(TrapAssets::MOVEABLE_TRAPS_TAG);
  s.moveableTrapsTag->Initialize(c.tags.moveableTraps);
  s.damageSystem = &level.damageSystem;
  return s;
}

}  // namespace Pitfray
