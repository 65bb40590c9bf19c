/*
 * Hands stored sections straight to the save system and checks two things apart: the data it
 * parsed and the assignments that reached the shared variables. Listeners on the four variables
 * write each assignment down in order. The two can differ on purpose, since a section that cannot
 * be read resets the parsed data but leaves the variables alone. In the other direction, a save is
 * put together from the variables at the moment it is asked for.
 */
#include "game/level/SaveGameSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "framework/persistence/SaveDataWrapper.h"
#include "platform/engine/Debug.h"

using namespace Pitfray;
using Korvelsoft::SaveDataWrapper;

namespace {

class SaveGameSystemTest : public testing::Test {
 protected:
  SaveGameSystemTest() {
    Engine::Debug::SetQuiet(true);
    // Binding comes before the listeners, so initial values it may set are not logged as
    // assignments.
    system.BindVariables(assets);
    for (const char* name :
         {SaveGameSystem::PLAYER_GOLD, SaveGameSystem::LEVEL_INDEX, SaveGameSystem::TOTAL_LEVELS_PLAYED})
      subscriptions.push_back(assets.Variable<int>(name).AddListener(
          [this, name](int v) { assigned.push_back(std::string(name) + "=" + std::to_string(v)); }));
    subscriptions.push_back(
        assets.Variable<bool>(SaveGameSystem::FIRST_TIME_USER).AddListener([this](bool v) {
          assigned.push_back(std::string("firstTimeUser=") + (v ? "true" : "false"));
        }));
  }
  ~SaveGameSystemTest() override { Engine::Debug::SetQuiet(false); }

  int Int(const char* name) { return assets.Variable<int>(name).Value(); }
  bool FirstTime() { return assets.Variable<bool>(SaveGameSystem::FIRST_TIME_USER).Value(); }

  Engine::Debug::Capture log;
  Engine::Assets assets;
  SaveGameSystem system;
  // Declared after the assets, so the listeners are dropped before the variables they listen to
  // are destroyed.
  std::vector<Engine::Subscription> subscriptions;
  std::vector<std::string> assigned;
};

TEST_F(SaveGameSystemTest, AStoredSectionSetsTheVariablesInOrder) {
  system.LoadSaveDataWrapper(
      SaveDataWrapper{R"({"playerGold":155,"levelIndex":3,"firstTimeUser":false,"totalLevelsPlayed":4})", 1});
  // The variables are set one after another, so a listener on the gold runs while the level index
  // still has its old value.
  const std::vector<std::string> expected = {"playerGold=155", "levelIndex=3", "firstTimeUser=false",
                                             "totalLevelsPlayed=4"};
  EXPECT_EQ(assigned, expected);
  EXPECT_EQ(system.saveData(), (SaveData{155, 3, false, 4}));
}

// New data would reset the level and replay the tutorial: only the total is mended.
TEST_F(SaveGameSystemTest, ANegativeStoredTotalReadsAsZeroAndKeepsTheRest) {
  system.LoadSaveDataWrapper(
      SaveDataWrapper{R"({"playerGold":-5,"levelIndex":3,"firstTimeUser":false,"totalLevelsPlayed":4})", 1});
  EXPECT_EQ(system.saveData(), (SaveData{0, 3, false, 4}));
  EXPECT_EQ(Int(SaveGameSystem::PLAYER_GOLD), 0);
  EXPECT_EQ(Int(SaveGameSystem::LEVEL_INDEX), 3);
  EXPECT_FALSE(FirstTime());
  // One error for the whole section, naming the value that was replaced.
  EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
  EXPECT_TRUE(log.ContainsSubstring("-5 is negative"));
}

TEST_F(SaveGameSystemTest, ANewPlayerStartsFromTheVariablesInitialValues) {
  EXPECT_EQ(Int(SaveGameSystem::PLAYER_GOLD), 0);
  EXPECT_TRUE(FirstTime());
  system.CreateNewSaveData();
  // New data is taken from the variables as they stand; nothing is written back to them.
  EXPECT_TRUE(assigned.empty());
  EXPECT_EQ(system.GetSaveData(),
            std::string(R"({"playerGold":0,"levelIndex":0,"firstTimeUser":true,"totalLevelsPlayed":0})"));

  // A save collects whatever the variables hold by then, the same text each time.
  assets.Variable<int>(SaveGameSystem::PLAYER_GOLD).SetValue(40);
  assets.Variable<int>(SaveGameSystem::TOTAL_LEVELS_PLAYED).SetValue(1);
  const auto first = system.GetSaveData();
  EXPECT_EQ(first,
            std::string(R"({"playerGold":40,"levelIndex":0,"firstTimeUser":true,"totalLevelsPlayed":1})"));
  EXPECT_EQ(system.GetSaveData(), first);
  EXPECT_TRUE(system.IsDirtySaveData());
  system.SetIsDirtySaveData(false);
  // Clearing the flag has no effect: the system goes on reporting unsaved data.
  EXPECT_TRUE(system.IsDirtySaveData());
}

TEST_F(SaveGameSystemTest, DesignerValuesDeclaredFirstAreKept) {
  // Binding must take over variables that already exist with their values, 500 gold here, and give
  // the undeclared level index its usual 0.
  Engine::Assets designed;
  designed.Variable<bool>(SaveGameSystem::FIRST_TIME_USER).Initialize(false);
  designed.Variable<int>(SaveGameSystem::PLAYER_GOLD).Initialize(500);
  SaveGameSystem s;
  s.BindVariables(designed);
  EXPECT_FALSE(s.firstTimeUser.Value());
  EXPECT_EQ(s.playerGold.Value(), 500);
  EXPECT_EQ(s.levelIndex.Value(), 0);
  // The same object, not a copy, so a change on either side is seen by both.
  EXPECT_EQ(s.firstTimeUser.GetVariable(), &designed.Variable<bool>(SaveGameSystem::FIRST_TIME_USER));
}

// Such a section used to make the parse raise out of registration and stop the boot.
TEST_F(SaveGameSystemTest, AnUnreadableSectionStartsNewDataInsteadOfStoppingTheBoot) {
  // A value other than the default shows whether a failed load touches the variables. Setting it
  // was itself logged, hence the clear.
  assets.Variable<int>(SaveGameSystem::PLAYER_GOLD).SetValue(7);
  assigned.clear();
  // Covers a missing text, cut-off JSON, values that are not objects, and members of the wrong
  // kind: text or a fraction for a number, a number for a flag, and 99999999999, which is beyond a
  // 32-bit int.
  for (const std::optional<std::string>& data :
       {std::optional<std::string>(), std::optional<std::string>(""),
        std::optional<std::string>("{\"playerGold\":"), std::optional<std::string>("null"),
        std::optional<std::string>("[1]"), std::optional<std::string>(R"({"playerGold":"lots"})"),
        std::optional<std::string>(R"({"levelIndex":1.5})"),
        std::optional<std::string>(R"({"firstTimeUser":1})"),
        std::optional<std::string>(R"({"playerGold":99999999999})")}) {
    SCOPED_TRACE(data.value_or("<none>"));
    // The error count below is per case.
    log.Clear();
    EXPECT_NO_THROW(system.LoadSaveDataWrapper(SaveDataWrapper{data, 1}));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(log.ContainsSubstring("could not be read, starting a new one"));
    // One bad member discards the whole section, unlike a negative total, which is mended on its
    // own.
    EXPECT_EQ(system.saveData(), SaveData{});
  }
  EXPECT_TRUE(assigned.empty());
  EXPECT_EQ(Int(SaveGameSystem::PLAYER_GOLD), 7);
}

TEST_F(SaveGameSystemTest, MembersInAnyOrderUnknownOnesIgnoredMissingOnesNew) {
  system.LoadSaveDataWrapper(SaveDataWrapper{R"({"levelIndex":2,"extra":[1],"playerGold":9})", 1});
  // The two members left out get a new player's values: first time true, no levels played.
  EXPECT_EQ(system.saveData(), (SaveData{9, 2, true, 0}));
  // Names match exactly first, else ignoring case, as the platform's reader matches fields.
  system.LoadSaveDataWrapper(
      SaveDataWrapper{R"({"PlayerGold":5,"levelindex":3,"levelIndex":2,"FIRSTTIMEUSER":false})", 1});
  // levelIndex takes 2 from the exact name although "levelindex" with 3 comes first; the gold and
  // the flag have no exact match and fall back to ignoring case.
  EXPECT_EQ(system.saveData(), (SaveData{5, 2, false, 0}));
  system.ReloadSaveDataWrapper(nullptr);
  EXPECT_EQ(system.saveData(), SaveData{});
  EXPECT_EQ(Int(SaveGameSystem::LEVEL_INDEX), 2);  // a reload without a section assigns nothing
}

}  // namespace
