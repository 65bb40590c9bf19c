/*
 * Checks how the barrel's upgrade level picks its records and cost, which numbers the trap types
 * have, and how AutoEnum renumbers its entries. In the upgrade tests one level variable indexes
 * the enemy records, the player records and the costs, so a level is usable only if each list
 * reaches that far. The AutoEnum test works on one registry throughout, and each rebuild starts
 * from the result of the one before.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "game/shared/TrapId.h"
#include "game/traps/AutoEnum.h"
#include "game/traps/ExplodingBarrelTrapUpgradeSystem.h"
#include "game/traps/TrapType.h"
#include "game/traps/TrapUpgradeSystem.h"
#include "platform/vars/SharedList.h"
#include "platform/vars/Variable.h"

namespace Pitfray::Testing {
namespace {

// The barrel's upgrade system over three levels of records on each side.
class TrapUpgradeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      // Enemy damage is 10, 20, 30 and player damage 1, 2, 3, so no record of one side can pass
      // for one of the other.
      auto e = std::make_shared<ExplodingBarrelTrapData>();
      e->damage = 10 * (i + 1);
      enemyUpgrade.trapDatas.push_back(e);
      auto p = std::make_shared<ExplodingBarrelTrapData>();
      p->damage = i + 1;
      playerUpgrade.trapDatas.push_back(p);
    }
    // One cost per level, read at the current level: 100 at level 0, and 0 at level 2, where
    // nothing more can be bought.
    costs.Assign({100, 200, 0});
    barrel.enemySettings = &enemySide;
    barrel.playerSettings = &playerSide;
    barrel.enemyUpgrade = &enemyUpgrade;
    barrel.playerUpgrade = &playerUpgrade;
    barrel.level = &level;
    barrel.upgradeCost = &costs;
    upgrades.explodingBarrelTrapUpgradeSystem = &barrel;
  }

  ExplodingBarrelTrapGameSettings enemySide, playerSide;
  ExplodingBarrelTrapUpgradeSettings enemyUpgrade, playerUpgrade;
  Engine::Variable<int> level;
  Engine::SharedList<int> costs;
  ExplodingBarrelTrapUpgradeSystem barrel;
  TrapUpgradeSystem upgrades;
};

TEST_F(TrapUpgradeTest, LoadingALevelSharesItsRecordsWithBothSettingsAssets) {
  EXPECT_EQ(ExplodingBarrelTrapData{}.damage, 10) << "the record's defaults";
  EXPECT_FLOAT_EQ(ExplodingBarrelTrapData{}.damageMultiplierWhenHitFire, 2.0f);
  level.Initialize(1);
  upgrades.LoadTrapValues();
  // Compares the shared pointers themselves, so a copy with equal values would fail.
  EXPECT_EQ(enemySide.trapData, enemyUpgrade.trapDatas[1]);
  EXPECT_EQ(playerSide.trapData, playerUpgrade.trapDatas[1]);
  // A value changed through the settings asset also changes the upgrade record, and stays changed
  // when that level is loaded again.
  playerSide.trapData->blastRadius = 4.0f;
  EXPECT_FLOAT_EQ(playerUpgrade.trapDatas[1]->blastRadius, 4.0f) << "the same record, not a copy";
}

TEST_F(TrapUpgradeTest, TheQueryAnswersTheBarrelOnlyAndChecksTheLevelsItReads) {
  level.Initialize(2);
  TrapUpgradeSystem::TrapUpgradeValues v = upgrades.GetUpgradeValues(TrapId::ExplodingBarrel);
  // The barrel answers with lists that exist but are empty. The other kinds below answer with
  // null, so a caller must check before reading through the pointers.
  ASSERT_TRUE(v.valueName && v.currentValues && v.nextValues);
  EXPECT_TRUE(v.valueName->empty());
  EXPECT_TRUE(v.currentValues->empty());
  EXPECT_TRUE(v.nextValues->empty()) << "at the last level the next one is the last again";
  EXPECT_EQ(v.upgradeCost, 0);
  level.SetValue(0);
  EXPECT_EQ(upgrades.GetUpgradeValues(TrapId::ExplodingBarrel).upgradeCost, 100);

  for (TrapId id : {TrapId::Spinner, TrapId::FirePit, TrapId::None}) {
    v = upgrades.GetUpgradeValues(id);
    EXPECT_FALSE(v.valueName || v.currentValues || v.nextValues) << ToText(id);
    EXPECT_EQ(v.upgradeCost, 0);
  }

  // Only the enemy side loses its third record. One short side is enough for both calls to throw.
  enemyUpgrade.trapDatas.pop_back();
  level.SetValue(2);
  EXPECT_THROW(barrel.GetCurrentValue(), std::out_of_range) << "level 2 has no enemy record";
  EXPECT_THROW(barrel.LoadTrapValues(), std::out_of_range);
}

TEST(TrapTypeTest, NumbersAreTheStoredOnes) {
  EXPECT_EQ(static_cast<int>(TrapType::Floor), 0);
  EXPECT_EQ(static_cast<int>(TrapType::Wall), 1);
}

TEST(AutoEnumTest, RebuildingDropsMissingNamesAndNumbersByPosition) {
  AutoEnum registry;
  EXPECT_EQ(registry.Count(), 0);
  EXPECT_EQ(EnumEntry{}.ID, INT32_MIN);
  EXPECT_TRUE(EnumEntry{}.inUse);
  // All three start with ID 40, so the 0 and 1 found after the rebuild can only come from their
  // positions.
  for (const char* name : {"A", "B", "C"}) registry.Add(EnumEntry{true, name, 40});

  registry.RebuildFrom({"A", "B"});
  ASSERT_EQ(registry.Count(), 2);
  EXPECT_EQ(registry[0].name, "A");
  EXPECT_EQ(registry[0].ID, 0);
  EXPECT_EQ(registry[1].name, "B");
  EXPECT_EQ(registry[1].ID, 1);

  registry.RebuildFrom({"A", "B", "D"});
  ASSERT_EQ(registry.Count(), 3);
  EXPECT_EQ(registry[2].name, "D");
  EXPECT_EQ(registry[2].ID, 2);
  EXPECT_TRUE(registry[2].inUse);

  // B and D are dropped because the new list does not name them, and the repeated A stays a single
  // entry with ID 0.
  registry.RebuildFrom({"A", "A"});  // a name twice points past the end: nothing to renumber there
  EXPECT_EQ(registry.Count(), 1);
  EXPECT_EQ(registry[0].ID, 0);

  // A position outside the registry is refused, not read past the end.
  EXPECT_THROW(registry[1], std::out_of_range);
  // as_const selects the const form of the index operator, which needs its own range check.
  EXPECT_THROW(std::as_const(registry)[5], std::out_of_range);
}

}  // namespace
}  // namespace Pitfray::Testing
