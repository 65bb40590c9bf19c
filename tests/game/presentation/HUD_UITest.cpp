/*
 * Drives the HUD through its public calls and reads the outcome from the scale and rotation of its
 * elements. The fixture builds a small HUD whose elements carry tween clips written as JSON, and
 * the HUD's calls start, stop or rewind those clips by name. Clip lengths are chosen so that a
 * number of frames gives an exact value, at sixty frames to the second. The health warning is
 * driven by an event instead, which the HUD heeds only while it is enabled.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "TweenClips.h"
#include "game/presentation/HUD_UI.h"
#include "game/presentation/SimpleUITweener.h"
#include "platform/engine/Ref.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/vars/GameEventOf.h"

namespace Pitfray::Testing {
namespace {

using Engine::Vector3;

// Every element grows with "Show" and shrinks with "Hide"; the counter has "Bump", the timer
// "Rush" (a pulse that loops forever).
constexpr const char* kShowHide = R"(
  {"name": "Show", "property": "scale", "from": 0, "to": 1, "duration": 0.5, "ease": "Linear"},
  {"name": "Hide", "property": "scale", "from": 1, "to": 0, "duration": 0.2, "ease": "Linear"})";

class HUD_UITest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Construction stays open until all fields are set, so that the HUD wakes with its elements,
    // templates and event in place.
    tw->BeginConstruction();
    auto& root = tw.Create("HUD");
    // The extra text starts with a comma because Element appends it to the Show and Hide clips
    // inside one JSON array.
    counter = &Element(root, "Enemies", R"(,
      {"name": "Bump", "property": "rotation", "from": 0, "to": 60, "duration": 0.1, "ease": "Linear"})");
    timer = &Element(root, "Timer", R"(,
      {"name": "Rush", "property": "rotation", "from": 0, "to": 30, "duration": 0.1, "ease": "Linear", "loops": -1,
       "loopType": "Yoyo"})");
    // The four elements become children 0 to 3 of the root in this order, which the banner test
    // relies on. The warning is created outside the root and is not among them.
    gold = &Element(root, "Gold", "");
    round = &Element(root, "Round", "");
    warning = &tw.Create("Warning");
    warning->SetActive(false);
    hud = &root.AddComponent<HUD_UI>();
    hud->enemiesRemainingUI = counter;
    hud->timeToNextWaveUI = timer;
    hud->goldCounter = gold;
    hud->roundUI = round;
    hud->healthWarning = warning;
    hud->healthWarningEvent = &healthEvent;
    hud->roundStartTemplate =
        Engine::Template<Engine::GameObject>::Make("RoundStart", [](Engine::GameObject& b) {
          b.transform().SetLocalPosition({0, 300, 0});
        });
    hud->roundEndTemplate =
        Engine::Template<Engine::GameObject>::Make("RoundEnd", [](Engine::GameObject&) {});
    root.transform().SetPosition({540, 960, 0});
    tw->EndConstruction();
  }

  SimpleUITweener& Element(Engine::GameObject& parent, const char* name, const std::string& extra) {
    auto& go = tw->CreateGameObject(name, &parent.transform());
    std::string clips = std::string("[") + kShowHide + extra + "]";
    go.AddComponent<Engine::TweenAnimation>(Testing::ClipsFrom(clips));
    return go.AddComponent<SimpleUITweener>();
  }
  static float Scale(const SimpleUITweener& el) { return el.transform().localScale().x; }
  static float Angle(const SimpleUITweener& el) { return el.transform().localEulerAngles().z; }

  // Members are destroyed in reverse order, so declaring the event ahead of the world is what
  // makes it last longer.
  Engine::GameEventOf<bool> healthEvent;  // outlives the world, as assets do
  TestWorld tw;
  SimpleUITweener *counter, *timer, *gold, *round;
  Engine::GameObject* warning;
  HUD_UI* hud;
};

TEST_F(HUD_UITest, TheFirstFrameShowsTheCoinCounterAndTheRoundDisplay) {
  // Show takes 0.5 seconds, which is 30 frames; the one extra is the first frame, in which the HUD
  // starts it.
  tw.Step(31);
  EXPECT_FLOAT_EQ(Scale(*gold), 1.0f);
  EXPECT_FLOAT_EQ(Scale(*round), 1.0f);
  EXPECT_FLOAT_EQ(Scale(*counter), 1.0f);  // never asked: still at rest
  hud->ShowEnemyCounter();
  // 15 frames are 0.25 seconds, half of the linear Show clip, hence a scale of 0.5.
  tw.Step(15);
  EXPECT_FLOAT_EQ(Scale(*counter), 0.5f);
  tw.Step(15);
  hud->HideEnemyCounter();
  // Hide lasts 0.2 seconds, which is 12 frames.
  tw.Step(12);
  EXPECT_FLOAT_EQ(Scale(*counter), 0.0f);
}

TEST_F(HUD_UITest, TheRushStartsFromTheFullyShownTimerAndHidingRewindsIt) {
  tw.Step();
  hud->ShowTimer();
  // Six frames are 0.1 of the 0.5 seconds, so the timer is still growing when the rush is asked
  // for.
  tw.Step(6);
  EXPECT_LT(Scale(*timer), 1.0f);
  hud->StartTimerRush();
  EXPECT_FLOAT_EQ(Scale(*timer), 1.0f);  // snapped before the rush
  tw.Step(4);
  EXPECT_GT(Angle(*timer), 0.0f);

  hud->HideTimer();
  // Checked before any frame passes: the rewind happens inside HideTimer itself, not in a later
  // update.
  EXPECT_NEAR(Angle(*timer), 0.0f, 1e-4);
  tw.Step(30);
  EXPECT_NEAR(Angle(*timer), 0.0f, 1e-4);  // rewound and paused
  EXPECT_FLOAT_EQ(Scale(*timer), 0.0f);
}

TEST_F(HUD_UITest, HidingWhileNoRushRunsLeavesTheRushAtItsStart) {
  tw.Step();
  hud->HideTimer();
  tw.Step(13);
  EXPECT_NEAR(Angle(*timer), 0.0f, 1e-4);
  EXPECT_FLOAT_EQ(Scale(*timer), 0.0f);
  std::vector<Engine::Tween> tweens;
  // An angle of zero does not prove that the rush is idle, since a looping pulse passes through
  // zero too. The tween is therefore looked up by its id and asked directly.
  Engine::Tweens::TweensOf(Engine::TweenKey(timer->gameObject()), tweens);
  for (auto& t : tweens)
    if (t.id() == "Rush") {
      EXPECT_FALSE(t.IsPlaying());
    }
}

TEST_F(HUD_UITest, EveryBumpRestartsTheBumpFromTheBeginning) {
  tw.Step();
  hud->BumpEnemyCounter();
  // Bump turns 60 degrees in six frames, 10 a frame, so three frames give 30. After a restart one
  // frame gives 10, where a bump that merely went on would show 40.
  tw.Step(3);
  EXPECT_NEAR(Angle(*counter), 30.0f, 1e-3);
  hud->BumpEnemyCounter();
  tw.Step(1);
  EXPECT_NEAR(Angle(*counter), 10.0f, 1e-3);
  hud->BumpEnemyCounter();
  tw.Step(6);
  EXPECT_NEAR(Angle(*counter), 60.0f, 1e-3);
}

TEST_F(HUD_UITest, BannersAreSpawnedUnderTheHUDAndTheWarningFollowsItsEvent) {
  tw.Step();
  hud->SpawnRoundStartBanner();
  hud->SpawnRoundEndBanner();
  auto& children = hud->transform().children();
  // Four elements plus two banners, so the banners sit at 4 and 5 in the order they were spawned.
  ASSERT_EQ(children.size(), 6u);
  EXPECT_EQ(children[4]->gameObject().name(), "RoundStart");
  EXPECT_EQ(children[4]->localPosition(), Vector3(0, 300, 0));
  // The template's local offset is kept under the HUD at (540, 960, 0): 960 + 300 = 1260.
  EXPECT_EQ(children[4]->position(), Vector3(540, 1260, 0));
  EXPECT_EQ(children[5]->gameObject().name(), "RoundEnd");

  healthEvent.Raise(true);
  EXPECT_TRUE(warning->activeSelf());
  healthEvent.Raise(false);
  EXPECT_FALSE(warning->activeSelf());

  // A disabled HUD must no longer react, so raising true leaves the warning as the last false left
  // it.
  hud->SetEnabled(false);
  healthEvent.Raise(true);
  EXPECT_FALSE(warning->activeSelf());
}

}  // namespace
}  // namespace Pitfray::Testing
