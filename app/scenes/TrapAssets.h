/*
 * Gathers the string keys for trap values, events, tags and systems in one place, so that the code
 * storing an asset and the code looking it up use the same name. Two constants with the same
 * string would mean the same entry, so each new string has to be unique.
 */
#pragma once

namespace Pitfray {

// Names of the trap assets in the process's registry, besides those of LevelAssets.
struct TrapAssets {
  // A constant and its string can differ, as here, so search for both when tracing an asset.
  static constexpr const char* BUILD_POINTS = "TrapBuildPointCollection";
  static constexpr const char* PICKING_TRAP_TO_BUILD = "PickingTrapToBuild";
  static constexpr const char* TRAPS_CHOICES = "TrapsChoices";
  static constexpr const char* STARTING_MINIMUM_TRAPS = "StartingMinimumTraps";
  static constexpr const char* FIRST_WAVE_TRAP_LIMIT = "FirstWaveTrapLimit";
  static constexpr const char* DETECTION_RADIUS = "TrapDetectionRadius";
  static constexpr const char* DELAY_BEFORE_BUILD_MENU = "DelayBeforeTriggeringBuildMenu";
  static constexpr const char* GRID_SIZE = "GridSize";
  static constexpr const char* BUILD_TRAP_EVENT = "TrapBuilt";
  static constexpr const char* KNOCKBACK_TRAPS_TAG = "KnockbackTrapsTag";
  static constexpr const char* MOVEABLE_TRAPS_TAG = "MoveableTrapsTag";
  // Barrel, fire pit and spinner each have a pair of keys, one for the level and one for the
  // costs.
  static constexpr const char* BARREL_UPGRADE_LEVEL = "ExplodingBarrelUpgradeLevel";
  static constexpr const char* BARREL_UPGRADE_COSTS = "ExplodingBarrelUpgradeCosts";
  static constexpr const char* FIRE_PIT_UPGRADE_LEVEL = "FirePitUpgradeLevel";
  static constexpr const char* FIRE_PIT_UPGRADE_COSTS = "FirePitUpgradeCosts";
  static constexpr const char* SPINNER_UPGRADE_LEVEL = "SpinnerUpgradeLevel";
  static constexpr const char* SPINNER_UPGRADE_COSTS = "SpinnerUpgradeCosts";
  static constexpr const char* TRAP_UPGRADE_SYSTEM = "TrapUpgradeSystem";
  static constexpr const char* TRAP_UPGRADE_SAVE_SYSTEM = "TrapUpgradeSaveSystem";
  // Coins spent on upgrades in this run (not saved).
  static constexpr const char* COINS_SPENT = "CoinsSpentOnUpgrades";
};

}  // namespace Pitfray
