/*
 * Fills the registry with the trap settings, upgrade records, levels and costs from the content,
 * and collects pointers to them for the trap templates. PrepareTrapSettings calls
 * PrepareTrapUpgrades, which runs UpgradeSystemOf once per trap kind, and then reads the enemy and
 * player settings back out of the finished systems. The assets are fetched by name, so the string
 * keys tie them to their other users.
 */
#include "app/scenes/TrapSettings.h"

#include <memory>
#include <vector>

#include "app/scenes/TrapAssets.h"
#include "game/traps/ExplodingBarrelTrapUpgradeSystem.h"
#include "game/traps/FirePitTrapUpgradeSystem.h"
#include "game/traps/SpinnerTrapUpgradeSystem.h"
#include "game/traps/TrapIdGenerator.h"
#include "game/traps/TrapUpgradeSystem.h"

namespace Pitfray {
namespace {

// Gives each record its own heap copy, in the same order, so that the upgrade assets do not point
// into the content. An empty list gives an empty one.
template <class Record>
std::vector<std::shared_ptr<Record>> Shared(const std::vector<Record>& records) {
  std::vector<std::shared_ptr<Record>> out;
  for (const Record& r : records) out.push_back(std::make_shared<Record>(r));
  return out;
}

// Sets only the tag; UpgradeSystemOf has the values of the current level loaded later, through
// LoadTrapValues.
template <class Settings>
Settings& Side(Engine::Assets& assets, const std::string& name, const std::string& tag) {
  auto& settings = assets.Settings<Settings>(name);
  settings.colliderTag = tag;
  return settings;
}

// Wires one trap kind. The records, level and costs are connected before LastLevel and
// LoadTrapValues are called, because both work on the system as wired here. The asset names are
// built from `kind`: "Spinner" gives "SpinnerTrapEnemySettings".
template <class System, class Settings, class Upgrade, class Record>
System& UpgradeSystemOf(Engine::Assets& assets, const std::string& kind, const TrapTagsContent& tags,
                        const TrapUpgradesContent<Record>& content, const char* levelName,
                        const char* costsName) {
  Settings& enemy = Side<Settings>(assets, kind + "TrapEnemySettings", tags.enemy);
  Settings& player = Side<Settings>(assets, kind + "TrapPlayerSettings", tags.player);
  auto& enemyUpgrade = assets.Settings<Upgrade>(kind + "TrapEnemyUpgrade");
  auto& playerUpgrade = assets.Settings<Upgrade>(kind + "TrapPlayerUpgrade");
  enemyUpgrade.trapDatas = Shared(content.enemy);
  playerUpgrade.trapDatas = Shared(content.player);
  // Asked before Variable is called, since that call puts the name in the registry and the answer
  // would then be yes every time. Without the check, Initialize would put a bought level back to
  // the starting one.
  const bool declared = assets.Contains(levelName);
  auto& level = assets.Variable<int>(levelName);
  if (!declared) level.Initialize(content.level);
  auto& costs = assets.List<int>(costsName);
  costs.Assign(content.costs);
  auto& system = assets.Settings<System>(kind + "TrapUpgradeSystem");
  system.enemySettings = &enemy;
  system.playerSettings = &player;
  system.enemyUpgrade = &enemyUpgrade;
  system.playerUpgrade = &playerUpgrade;
  // The system gets the addresses of the level and cost assets, not copies, so it sees a level
  // that is loaded or bought later.
  system.level = &level;
  system.upgradeCost = &costs;
  // A level the content no longer has (its list grew shorter) is its last one.
  if (level.Value() > system.LastLevel()) level.SetValue(system.LastLevel());
  // Trap building loads the records of the current levels on its first frame; until then the
  // traps read the same ones.
  system.LoadTrapValues();
  return system;
}

}  // namespace

TrapUpgradeSystem& PrepareTrapUpgrades(const TrapsContent& c, Engine::Assets& assets) {
  auto& upgrades = assets.Settings<TrapUpgradeSystem>(TrapAssets::TRAP_UPGRADE_SYSTEM);
  upgrades.spinnerTrapUpgradeSystem =
      &UpgradeSystemOf<SpinnerTrapUpgradeSystem, SpinnerTrapGameSettings, SpinnerTrapUpgradeSettings>(
          assets, "Spinner", c.tags, c.spinner.upgrades, TrapAssets::SPINNER_UPGRADE_LEVEL,
          TrapAssets::SPINNER_UPGRADE_COSTS);
  upgrades.firePitTrapUpgradeSystem =
      &UpgradeSystemOf<FirePitTrapUpgradeSystem, FirePitTrapGameSettings, FirePitTrapUpgradeSettings>(
          assets, "FirePit", c.tags, c.firePit.upgrades, TrapAssets::FIRE_PIT_UPGRADE_LEVEL,
          TrapAssets::FIRE_PIT_UPGRADE_COSTS);
  upgrades.explodingBarrelTrapUpgradeSystem =
      &UpgradeSystemOf<ExplodingBarrelTrapUpgradeSystem, ExplodingBarrelTrapGameSettings,
                       ExplodingBarrelTrapUpgradeSettings>(
          assets, "ExplodingBarrel", c.tags, c.explodingBarrel.upgrades, TrapAssets::BARREL_UPGRADE_LEVEL,
          TrapAssets::BARREL_UPGRADE_COSTS);
  return upgrades;
}

TrapSettings PrepareTrapSettings(const TrapsContent& c, LevelAssets& level) {
  Engine::Assets& assets = level.registry;
  TrapSettings s{};
  // The upgrades come first because the six settings pointers below are read from the systems they
  // fill.
  s.upgradeSystem = &PrepareTrapUpgrades(c, assets);
  s.spinnerEnemy = s.upgradeSystem->spinnerTrapUpgradeSystem->enemySettings;
  s.spinnerPlayer = s.upgradeSystem->spinnerTrapUpgradeSystem->playerSettings;
  s.firePitEnemy = s.upgradeSystem->firePitTrapUpgradeSystem->enemySettings;
  s.firePitPlayer = s.upgradeSystem->firePitTrapUpgradeSystem->playerSettings;
  s.barrelEnemy = s.upgradeSystem->explodingBarrelTrapUpgradeSystem->enemySettings;
  s.barrelPlayer = s.upgradeSystem->explodingBarrelTrapUpgradeSystem->playerSettings;

  auto& generator = assets.Settings<TrapIdGenerator>("TrapIdGenerator");
  generator.trapId.RebuildFrom({"None", "Spinner", "FirePit", "ExplodingBarrel"});

  s.knockbackTrapsTag = &assets.Variable<std::string>(TrapAssets::KNOCKBACK_TRAPS_TAG);
  // Unlike the upgrade levels, the tags are set again on every call, so they follow the content.
  s.knockbackTrapsTag->Initialize(c.tags.knockbackTraps);
  s.moveableTrapsTag = &assets.Variable<std::string>(TrapAssets::MOVEABLE_TRAPS_TAG);
  s.moveableTrapsTag->Initialize(c.tags.moveableTraps);
  s.damageSystem = &level.damageSystem;
  return s;
}

}  // namespace Pitfray
