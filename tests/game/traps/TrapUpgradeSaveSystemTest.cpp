#include "game/traps/TrapUpgradeSaveSystem.h"

#include <gtest/gtest.h>

#include "TrapUpgradesFixture.h"
#include "framework/persistence/SaveDataExtensions.h"
#include "framework/persistence/SaveDataWrapper.h"
#include "platform/engine/Debug.h"

namespace Pitfray::Testing {
namespace {

class TrapUpgradeSaveSystemTest : public TrapUpgradesFixture {
 protected:
  TrapUpgradeSaveSystemTest() { section.upgrades = &upgrades; }

  void Load(const std::string& text) {
    Korvelsoft::SaveDataWrapper stored{text, TrapUpgradeSaveSystem::SAVE_VERSION};
    Korvelsoft::SaveDataExtensions::CreateOrLoadSaveData(section, &stored);
  }
  std::vector<int> Levels() const {
    return {spinner.level.Value(), firePit.level.Value(), barrel.level.Value()};
  }

  TrapUpgradeSaveSystem section;
};

TEST_F(TrapUpgradeSaveSystemTest, TheLevelsGoOutAsCompactJsonAndComeBack) {
  EXPECT_EQ(section.SaveDataKey(), "TrapUpgrades");
  EXPECT_EQ(section.SaveDataVersion(), 1);
  spinner.level.SetValue(2);
  barrel.level.SetValue(1);
  const std::string text = section.GetSaveData().value_or("");
  EXPECT_EQ(text, R"({"Spinner":2,"FirePit":0,"ExplodingBarrel":1})");

  spinner.level.SetValue(0);
  barrel.level.SetValue(0);
  Engine::Debug::Capture capture;
  Load(text);
  EXPECT_EQ(Levels(), (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(capture.Count(Engine::LogType::Error), 0u);
}

// A newer build's kind (or one this build took out) is kept for the next save; a kind the section
// does not hold starts at its starting level.
TEST_F(TrapUpgradeSaveSystemTest, KindsThisBuildDoesNotKnowAreKeptAndMissingOnesStartAnew) {
  firePit.level.SetValue(3);
  Load(R"({"Catapult":4,"Spinner":1})");
  EXPECT_EQ(Levels(), (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(section.GetSaveData().value_or(""),
            R"({"Spinner":1,"FirePit":0,"ExplodingBarrel":0,"Catapult":4})");
}

TEST_F(TrapUpgradeSaveSystemTest, ALevelBeyondItsKindsListIsItsLastLevelWithAnError) {
  Engine::Debug::Capture capture;
  Load(R"({"Spinner":1,"FirePit":9,"ExplodingBarrel":2})");
  EXPECT_EQ(Levels(), (std::vector<int>{1, 3, 1}));
  EXPECT_TRUE(
      capture.ContainsSubstring("The stored FirePit upgrade level 9 is beyond its 4 levels; it reads as 3"));
  EXPECT_TRUE(capture.ContainsSubstring("The stored ExplodingBarrel upgrade level 2 is beyond its 2 levels"));
  EXPECT_EQ(section.GetSaveData().value_or(""), R"({"Spinner":1,"FirePit":3,"ExplodingBarrel":1})");
}

TEST_F(TrapUpgradeSaveSystemTest, ADamagedSectionBecomesNewDataWithAnError) {
  for (const char* text : {"{\"Spinner\":", "[1,2]", R"({"Spinner":-1})", R"({"Spinner":1.5})",
                           R"({"Spinner":"2"})", R"({"Spinner":99999999999})", ""}) {
    spinner.level.SetValue(2);
    firePit.level.SetValue(1);
    Engine::Debug::Capture capture;
    Load(text);
    EXPECT_EQ(Levels(), (std::vector<int>{0, 0, 0})) << text;
    EXPECT_TRUE(capture.ContainsSubstring("The stored trap upgrades could not be read, starting anew"))
        << text;
    EXPECT_EQ(section.GetSaveData().value_or(""), R"({"Spinner":0,"FirePit":0,"ExplodingBarrel":0})") << text;
  }
}

TEST_F(TrapUpgradeSaveSystemTest, NoStoredSectionIsANewPlayerAtTheStartingLevels) {
  spinner.level.Initialize(1);  // the content's starting level
  spinner.level.SetValue(2);
  Korvelsoft::SaveDataExtensions::CreateOrLoadSaveData(section, nullptr);
  EXPECT_EQ(Levels(), (std::vector<int>{1, 0, 0}));
}

// Every kind's records of its level reach its settings assets at level start, not the barrel's
// alone: a bought fire pit or spinner level must be felt in the next level.
TEST_F(TrapUpgradesFixture, LoadingTheValuesLoadsEveryKindsRecordsOfItsLevel) {
  spinner.level.SetValue(2);
  firePit.level.SetValue(1);
  barrel.level.SetValue(1);
  upgrades.LoadTrapValues();
  EXPECT_EQ(spinner.enemySide.trapData, spinner.enemyUpgrade.trapDatas[2]);
  EXPECT_EQ(spinner.playerSide.trapData, spinner.playerUpgrade.trapDatas[2]);
  EXPECT_EQ(firePit.enemySide.trapData, firePit.enemyUpgrade.trapDatas[1]);
  EXPECT_EQ(firePit.playerSide.trapData, firePit.playerUpgrade.trapDatas[1]);
  EXPECT_EQ(barrel.enemySide.trapData->damage, 20);
  // The query keeps its answers: the barrel's empty arrays and cost, nothing for the others.
  EXPECT_EQ(upgrades.GetUpgradeValues(TrapId::ExplodingBarrel).upgradeCost, 0) << "its last level's";
  EXPECT_FALSE(upgrades.GetUpgradeValues(TrapId::Spinner).valueName);
  EXPECT_EQ(upgrades.GetUpgradeValues(TrapId::FirePit).upgradeCost, 0);
}

}  // namespace
}  // namespace Pitfray::Testing
