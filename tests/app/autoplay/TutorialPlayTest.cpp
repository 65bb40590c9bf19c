// The first start played by the game's bot, watched frame by frame for the rules a tutorial must
// keep.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "TestWorld.h"
#include "app/autoplay/Autoplay.h"
#include "app/content/Content.h"
#include "app/scenes/LevelAssets.h"
#include "app/scenes/Scenes.h"
#include "app/scenes/TrapAssets.h"
#include "framework/core/Core.h"
#include "game/level/GameOverScreen.h"
#include "game/level/GameOverSystem.h"
#include "game/level/SaveGameSystem.h"
#include "game/presentation/SimpleUITweener.h"
#include "game/traps/TrapBuildPointSystem.h"
#include "game/tutorial/BuildTrapTutorial.h"
#include "game/tutorial/EndTutorial.h"
#include "game/tutorial/ReplaceTrapTutorial.h"
#include "game/tutorial/TutorialHUD_UI.h"
#include "game/tutorial/TutorialSystem.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/vars/Assets.h"
#include "tests/app/ShippedContentTest.h"

namespace Pitfray::Testing {
namespace {

namespace fs = std::filesystem;

// Every test is a new installation: its own preference store, its own registry of assets.
class TutorialPlayTest : public ShippedContentTest {
 protected:
  void SetUp() override {
    tw = std::make_unique<TestWorld>();
    RegisterScenes(tw->world(), *content);
  }
  void TearDown() override {
    (*tw)->NotifyApplicationQuit();
    tw.reset();
    Engine::Assets::Instance().Clear();
  }

  template <class T>
  T* Find() {
    return (*tw)->FindFirstObjectByType<T>();
  }
  std::string Scene() { return (*tw)->activeScene().name(); }

  Engine::PlayerPrefs::Scope scope{std::make_shared<Engine::MemoryPreferenceStore>()};
  std::unique_ptr<TestWorld> tw;
};

// The bot plays the tutorial; each frame the level is held to what a tutorial promises.
TEST_F(TutorialPlayTest, TheTutorialIsPlayedToItsEndAndTheLevelKeepsItsRules) {
  Autoplay bot(tw->world(), 1);
  (*tw)->SetInputSource(&bot);
  Int(SaveGameSystem::LEVEL_INDEX).Initialize(0);
  (*tw)->LoadScene("Boot");
  ASSERT_TRUE(tw->RunUntil([&] { return Scene() == "Tutorial"; }, 10.0)) << "the bot accepts the dialog";

  auto& gate = Bool(LevelAssets::HAS_SET_MINIMUM_TRAPS);
  auto& countdown = Engine::Assets::Instance().Variable<float>(LevelAssets::TIME_TO_NEXT_SPAWN_START);
  auto& waveIndex = Int(LevelAssets::CURRENT_WAVE_INDEX);
  auto& waveStarted = Bool(LevelAssets::WAVE_STARTED);
  TutorialSystem* sequencer = Find<TutorialSystem>();
  auto* build = Find<BuildTrapTutorial>();
  auto* replace = Find<ReplaceTrapTutorial>();
  auto* end = Find<EndTutorial>();
  auto* points = Find<TrapBuildPointSystem>();
  auto* hud = Find<TutorialHUD_UI>();
  ASSERT_TRUE(sequencer && build && replace && end && points && hud);
  const int pointCount = static_cast<int>(points->buildPoints->Count());

  float last = countdown.Value();
  bool sawInstruction = false, sawSwap = false, sawVictoryScreen = false;
  int replaceNarrationFrames = 0, endFrames = 0, maxWaveIndex = 0;
  for (int frame = 0; frame < 60 * 240 && Scene() == "Tutorial"; ++frame) {
    tw->Step();
    if (Scene() != "Tutorial") break;
    // The countdown runs only with the gate open (a wave's end sets the next one's length).
    if (!gate.Value() && !waveStarted.Value()) {
      EXPECT_GE(countdown.Value(), last) << "the countdown does not run while the gate is closed";
    }
    // From the end tutorial on (the wave end that starts it sets the next countdown), nothing
    // moves it and no wave starts.
    if (sequencer->currentTutorial() == end && ++endFrames > 1) {
      EXPECT_EQ(countdown.Value(), last);
      EXPECT_FALSE(waveStarted.Value());
      EXPECT_FALSE(gate.Value());
    }
    last = countdown.Value();
    // While the replace tutorial's narrator talks, no point can be used: the points heard the wave
    // end first, and the tutorial's closing of them holds.
    if (sequencer->currentTutorial() == replace &&
        replace->tutorialStep() < replace->stepsBeforeActionNeeded) {
      ++replaceNarrationFrames;
      EXPECT_EQ(static_cast<int>(points->trapsEntered().size()), pointCount);
    }
    if (sequencer->currentTutorial() == build && build->tutorialStep() == build->stepsBeforeActionNeeded)
      sawInstruction = true;
    if (replace->steppedIntoPoint()) sawSwap = true;
    if (Find<GameOverScreen>()) sawVictoryScreen = true;
    EXPECT_LE(waveIndex.Value(), 2) << "the third wave never comes";
    maxWaveIndex = std::max(maxWaveIndex, waveIndex.Value());
    if (end->hasCompleted()) {
      EXPECT_EQ(Int(SaveGameSystem::LEVEL_INDEX).Value(), 0);
      EXPECT_FALSE(Bool(SaveGameSystem::FIRST_TIME_USER).Value());
      EXPECT_TRUE(Find<GameOverSystem>()->gameIsOver());
    }
  }
  EXPECT_EQ(Scene(), "Main") << "the bot continues into the main game";
  EXPECT_TRUE(sawInstruction);
  EXPECT_TRUE(sawSwap);
  EXPECT_TRUE(sawVictoryScreen);
  EXPECT_GT(replaceNarrationFrames, 60);
  EXPECT_GT(endFrames, 60 * 5) << "the closing words are spoken";
  EXPECT_EQ(maxWaveIndex, 2) << "two waves fought";
  EXPECT_EQ(Int(SaveGameSystem::LEVEL_INDEX).Value(), 0);
  EXPECT_FALSE(Bool(SaveGameSystem::FIRST_TIME_USER).Value());
  (*tw)->SetInputSource(tw.get());
}

}  // namespace
}  // namespace Pitfray::Testing
