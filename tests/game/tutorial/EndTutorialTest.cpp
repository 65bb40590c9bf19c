#include "game/tutorial/EndTutorial.h"

#include "PersistenceTestSupport.h"
#include "TutorialFixture.h"

namespace Pitfray::Testing {
namespace {

// Notes the saved values whenever the game is saved.
class SavedProgress : public PersistenceTest::Section {
 public:
  SavedProgress(Engine::Variable<int>& levelIndex, Engine::Variable<bool>& firstTime)
      : Section("Watch", std::string("{}")), levelIndex(levelIndex), firstTime(firstTime) {}
  std::optional<std::string> GetSaveData() override {
    saves.push_back({levelIndex.Value(), firstTime.Value()});
    return Section::GetSaveData();
  }
  Engine::Variable<int>& levelIndex;
  Engine::Variable<bool>& firstTime;
  std::vector<std::pair<int, bool>> saves;
};

class EndTutorialTest : public TutorialFixture {
 protected:
  void SetUp() override {
    TutorialFixture::SetUp();
    levelIndex.Initialize(0);
    firstTime.Initialize(true);
    numberOfWaves.Initialize(5);
    auto& go = tw.Create("GameOver");
    gameOver = &go.AddComponent<GameOverSystem>();
    gameOver->gameOverEvent = &levelEnd;
    gameOver->levelIndex = &levelIndex;
    ends = levelEnd.AddListener([this](const LevelEndData& d) { results.push_back(d.won); });
    tw.Step();
  }
  // The second wave has ended: the end tutorial starts, and the wave system shows the countdown.
  EndTutorial& Start(int texts = 2) {
    EndTutorial& t = AddTutorial<EndTutorial>("");
    t.tutorialData = MakeTexts(texts, kDelay);
    t.initialDelay = 1.0f;
    t.trapBuildPointSystem = pointSystem;
    t.gameOverSystem = gameOver;
    t.hasSetMinimumTrap = &gate;
    t.numberOfWaves = &numberOfWaves;
    t.firstTimeUser = &firstTime;
    t.levelIndex = &levelIndex;
    t.SetUpTutorial();
    tutorialHud->ShowTimer();
    return t;
  }

  Engine::Variable<int> levelIndex, numberOfWaves;
  Engine::Variable<bool> firstTime;
  LevelEndDataGameEvent levelEnd;
  Engine::Subscription ends;
  std::vector<bool> results;
  GameOverSystem* gameOver = nullptr;
};

TEST_F(EndTutorialTest, TheCountdownStopsForGoodAndNothingCanBeBuilt) {
  Start();
  EXPECT_EQ(numberOfWaves.Value(), 3);
  EXPECT_FALSE(gate.Value());
  EXPECT_TRUE(OpenPoints().empty());
  tw.RunFor(0.5);
  EXPECT_TRUE(Hidden(tutorialHud->timeToNextWaveUI.get())) << "no frozen timer over the closing words";
}

TEST_F(EndTutorialTest, TheClosingTextsRunUnskippedThenTheLevelIsWon) {
  EndTutorial& t = Start();
  ASSERT_TRUE(tw.RunUntil([&] { return Speech() == "T0"; }, 1.5));
  t.NextStep();
  tw.Step();
  EXPECT_EQ(Speech(), "T0") << "the closing texts cannot be skipped";
  ASSERT_TRUE(tw.RunUntil([&] { return !results.empty(); }, 2.0));
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_TRUE(t.hasCompleted());
  EXPECT_EQ(t.tutorialStep(), 2);
  EXPECT_TRUE(Sent().empty()) << "the end tutorial sends nothing";
  Settle();
  EXPECT_FALSE(BubbleShown());
}

// The victory advances the level index; the tutorial then sets it back to the first main level.
TEST_F(EndTutorialTest, ThePlayerLeavesWithLevelIndexZeroAndNoLongerNewWhateverTheIndexWas) {
  for (int before : {0, 3, 11}) {
    SCOPED_TRACE(before);
    levelIndex.SetValue(before);
    firstTime.SetValue(true);
    EndTutorial& t = Start(1);
    ASSERT_TRUE(tw.RunUntil([&] { return t.hasCompleted(); }, 3.0));
    EXPECT_EQ(levelIndex.Value(), 0);
    EXPECT_FALSE(firstTime.Value());
    Engine::Destroy(t.gameObject());
    Engine::Destroy(gameOver->gameObject());
    gameOver = &tw.Create("GameOver").AddComponent<GameOverSystem>();
    gameOver->gameOverEvent = &levelEnd;
    gameOver->levelIndex = &levelIndex;
    tw.Step();
  }
}

// Progress used to wait for the next auto-save, pause or quit: a player whose game ended right
// after the tutorial met it again.
TEST_F(EndTutorialTest, TheEndIsSavedAtOnce) {
  SavedProgress watch(levelIndex, firstTime);
  core->save.RegisterSaveGameHandler(watch);
  watch.saves.clear();
  levelIndex.SetValue(2);
  EndTutorial& t = Start(1);
  ASSERT_TRUE(tw.RunUntil([&] { return t.hasCompleted(); }, 3.0));
  // The victory's own save, then the tutorial's.
  EXPECT_EQ(watch.saves, (std::vector<std::pair<int, bool>>{{3, true}, {0, false}}));
}

}  // namespace
}  // namespace Pitfray::Testing
