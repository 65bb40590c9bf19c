/*
 * Loads a level scene around a main game system and checks which level it sets up, what it writes
 * back and what it clears. The system picks a level from the saved index or a replay request,
 * clamps it into the collection, points the shared working data at that level's waves and
 * announces the start. A test sets the index before it calls LoadLevel, because the choice is made
 * while the scene loads and runs its first frame.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "game/level/MainGameSystem.h"
#include "game/pooling/ObjectPooler.h"
#include "game/shared/TimeSystem.h"
#include "platform/engine/Debug.h"
#include "platform/vars/GameEvent.h"

namespace Pitfray::Testing {
namespace {

using Tintmarch::Helpers::Pooling::ObjectPooler;
using Tintmarch::Helpers::Pooling::PoolableBehaviour;

class MainGameSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    levelToPlay.Initialize(-1);
    // Level i gets i + 1 waves, so a wave count tells which level was set up: index 2 gives 3
    // waves, index 0 gives 1.
    for (int i = 0; i < 5; ++i) {
      auto level = std::make_shared<SpawnWaveData>();
      auto waves = std::make_shared<EnemyWaveDataList>();
      for (int w = 0; w <= i; ++w) waves->push_back(std::make_shared<EnemyWaveData>());
      level->enemyWaveData = waves;
      levels.Add(level);
    }
    // The tests' own Initialize calls do not reach this listener, so a count of 0 means the system
    // left the index alone.
    levelIndexWrites = levelIndex.AddListener([this] { ++writes; });
    startedSub = started.AddListener([this] { ++startedCount; });
  }

  // Builds the level scene and loads it, as the game does.
  void LoadLevel() {
    tw->RegisterScene("Level", [this](Engine::Scene& scene) {
      auto& system = scene.CreateObject("LevelSystems").AddComponent<MainGameSystem>();
      system.gameSpawnWave = &working;
      system.levelIndex = &levelIndex;
      system.levelCollection = &levels;
      system.levelStartedEvent = &started;
      system.levelToPlay = &levelToPlay;
      system.levelPlayed = &levelPlayed;
      main = &system;
    });
    tw->LoadScene("Level");
    tw.Step();
  }

  SpawnWaveData working;
  SpawnWaveDataCollection levels;
  Engine::Variable<int> levelIndex, levelToPlay, levelPlayed;
  MainGameSystem* main = nullptr;
  Engine::GameEvent started;
  // Declared after the variables and events they listen to, so the subscriptions are destroyed
  // first.
  Engine::Subscription levelIndexWrites, startedSub;
  int writes = 0, startedCount = 0;
  TestWorld tw;
};

TEST_F(MainGameSystemTest, AnIndexBeyondTheLastLevelReplaysTheLastAndKeepsTheClampedIndex) {
  levelIndex.Initialize(7);
  Engine::Debug::Capture capture;
  LoadLevel();
  EXPECT_EQ(levelIndex.Value(), 4);
  EXPECT_EQ(working.enemyWaveData, levels[4]->enemyWaveData);  // the same list, not a copy
  EXPECT_TRUE(capture.Contains("Level 4 started!"));
  EXPECT_EQ(startedCount, 1);
}

// A replay plays the level it names and leaves the saved index alone; the level played is told
// before the start is announced (the analytics read it then), and logged.
TEST_F(MainGameSystemTest, AReplaySetsUpItsLevelAndLeavesTheSavedIndex) {
  levelIndex.Initialize(3);
  levelToPlay.Initialize(1);
  int playedAtStart = -1;
  Engine::Subscription atStart = started.AddListener([&] { playedAtStart = levelPlayed.Value(); });
  Engine::Debug::Capture capture;
  LoadLevel();
  EXPECT_EQ(working.enemyWaveData, levels[1]->enemyWaveData);
  EXPECT_EQ(levelIndex.Value(), 3);
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(main->playedLevel(), 1);
  EXPECT_EQ(playedAtStart, 1);
  EXPECT_TRUE(capture.Contains("Level 1 started!"));
}

TEST(MainGameSystemLevelTest, TheLevelSetUpIsTheReplaysOrTheSavedOneClampedIntoTheList) {
  struct Case {
    int levelIndex, levelToPlay, count, expected;
  };
  // {7, -1, 5} asks for no replay and is cut to the last level, 4. {4, 0, 5} shows that 0 is a
  // real replay request, and {1, 9, 5} and {0, 2, 1} that a replay is clamped too, to 4 and 0.
  for (const Case& c : {Case{2, -1, 5, 2}, Case{7, -1, 5, 4}, Case{-3, -1, 5, 0}, Case{4, 0, 5, 0},
                        Case{1, 9, 5, 4}, Case{0, 2, 1, 0}})
    EXPECT_EQ(MainGameSystem::LevelToSetUp(c.levelIndex, c.levelToPlay, c.count), c.expected)
        << c.levelIndex << " " << c.levelToPlay << " " << c.count;
}

TEST_F(MainGameSystemTest, AnIndexInRangeIsNotWritten) {
  levelIndex.Initialize(2);
  Engine::Debug::Capture capture;
  LoadLevel();
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(working.WaveCount(), 3u);
  EXPECT_TRUE(capture.Contains("Level 2 started!"));
}

TEST_F(MainGameSystemTest, ANegativeIndexFromADamagedSavePlaysTheFirstLevel) {
  levelIndex.Initialize(-3);
  LoadLevel();
  EXPECT_EQ(levelIndex.Value(), 0);
  EXPECT_EQ(working.WaveCount(), 1u);
}

TEST_F(MainGameSystemTest, EveryLevelPurgesThePoolsAndRestartsTheClock) {
  class Pooled : public PoolableBehaviour {};
  auto tmpl =
      Engine::Template<Pooled>::Make("Coin", [](Engine::GameObject& go) { go.AddComponent<Pooled>(); });
  // Puts an entry in the static pools, so that finding them empty after the load proves the purge.
  ObjectPooler::GetOrCreateAvailableObject(tmpl);
  TimeSystem::CurrentTime = 42.0f;
  LoadLevel();
  EXPECT_TRUE(ObjectPooler::ObjectPools.empty());
  // Restarted at creation, then advanced by the level's first frame.
  EXPECT_FLOAT_EQ(TimeSystem::CurrentTime, 1.0f / 60.0f);
  // One frame at load plus these 59 make 60 frames of 1/60 s, or 1 s.
  tw.Step(59);
  EXPECT_FLOAT_EQ(TimeSystem::CurrentTime, 1.0f);
  EXPECT_FLOAT_EQ(TimeSystem::DeltaTime, 1.0f / 60.0f);
}

}  // namespace
}  // namespace Pitfray::Testing
