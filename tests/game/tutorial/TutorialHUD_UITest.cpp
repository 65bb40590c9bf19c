/*
 * Tests how the tutorial HUD types a speech out character by character, shows instructions, passes
 * on clicks and spawns round-end banners. The fixture builds a HUD object with a speech, an
 * instruction and a button as its children, wires them up and steps the world once, so the HUD has
 * had its first frame before a test body begins. Tests then move time on with RunFor and Step and
 * read the speech's maxVisibleCharacters to see how far the typing has come.
 */
#include "game/tutorial/TutorialHUD_UI.h"

#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/vars/GameEvent.h"

namespace Pitfray::Testing {
namespace {

class TutorialHUD_UITest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& root = tw.Create("HUD");
    hud = &root.AddComponent<TutorialHUD_UI>();
    speech = &tw->CreateGameObject("Speech", &root.transform()).AddComponent<Engine::Text>();
    instruction = &tw->CreateGameObject("Instruction", &root.transform()).AddComponent<Engine::Text>();
    button = &tw->CreateGameObject("TextButton", &root.transform()).AddComponent<Engine::Button>();
    hud->tutorialText = speech;
    hud->instructionText = instruction;
    hud->textButton = button;
    hud->clickOnTutorialEvent = &clicked;
    banner = Engine::Template<Engine::GameObject>::Make("RoundEnd", [](Engine::GameObject&) {});
    hud->roundEndTemplate = banner;
    tw.Step();
  }
  int Visible() const { return speech->maxVisibleCharacters; }
  // Takes off the three children made in SetUp, so a HUD without banners gives 0. Another child
  // added there means changing the 3.
  int Banners() const { return static_cast<int>(hud->transform().children().size()) - 3; }

  // Declared before tw and therefore destroyed after it, since the HUD in that world holds a
  // pointer to this event.
  Engine::GameEvent clicked;
  TestWorld tw;
  TutorialHUD_UI* hud = nullptr;
  Engine::Text* speech = nullptr;
  Engine::Text* instruction = nullptr;
  Engine::Button* button = nullptr;
  Engine::Template<Engine::GameObject> banner;
};

TEST_F(TutorialHUD_UITest, ThirtyCharactersAreAllShownTwoPointNineSecondsAfterTheText) {
  const std::string text = "Walk onto the glowing ring now";  // 30 characters
  ASSERT_EQ(text.size(), 30u);
  hud->SetTutorialText(text, false);
  EXPECT_EQ(speech->text, text);
  EXPECT_EQ(Visible(), 1) << "the first character at once";
  // Character n appears (n - 1) * 0.1 s after the call, which puts the 30th at 2.9 s. Stopping one
  // frame short must still show 29.
  tw.RunFor(2.9 - 1.0 / 60);
  EXPECT_EQ(Visible(), 29);
  tw.Step();
  EXPECT_EQ(Visible(), 30);
  EXPECT_TRUE(hud->isTyping()) << "the routine ends one wait after the last character";
  tw.RunFor(0.1);
  EXPECT_FALSE(hud->isTyping());
  EXPECT_EQ(Visible(), 30);
}

TEST_F(TutorialHUD_UITest, ANewTextStopsTheOldAndStartsFromNothing) {
  hud->SetTutorialText("The first text, typed slowly", false);
  tw.RunFor(1.0);
  // One character at once and ten more in 1.0 s.
  EXPECT_EQ(Visible(), 11);
  hud->SetTutorialText("Second", false);
  EXPECT_EQ(speech->text, "Second");
  EXPECT_EQ(Visible(), 1);
  tw.RunFor(2.0);
  EXPECT_EQ(Visible(), 6) << "the old routine no longer counts";
}

TEST_F(TutorialHUD_UITest, AnInstructionShowsAtOnceAndStopsTheTypewriter) {
  hud->SetTutorialText("A long speech that is still being typed", false);
  tw.RunFor(0.5);
  const int shown = Visible();
  hud->SetTutorialText("Step on the ring", true);
  EXPECT_EQ(instruction->text, "Step on the ring");
  EXPECT_EQ(instruction->maxVisibleCharacters, Engine::Text::kAllCharacters);
  tw.RunFor(1.0);
  EXPECT_EQ(Visible(), shown) << "the speech stops where it was";
  EXPECT_FALSE(hud->isTyping());
}

TEST_F(TutorialHUD_UITest, MarkupCountsTowardTheRoutinesLength) {
  const std::string text = "<b>Go!</b>";  // 10 units, 3 of them shown
  hud->SetTutorialText(text, false);
  // The tenth unit is due at 9 * 0.1 = 0.9 s and the routine ends one wait later, at 1.0 s. Were
  // the tags left out of the count, typing would be over long before.
  tw.RunFor(0.9);
  EXPECT_TRUE(hud->isTyping());
  EXPECT_EQ(Visible(), 10);
  tw.RunFor(0.1);
  EXPECT_FALSE(hud->isTyping());
}

TEST_F(TutorialHUD_UITest, TheWaitBetweenCharactersIsTheOneSetAtTheFirstFrame) {
  hud->characterDelay = 0.5f;  // too late: the first frame has taken 0.1 s
  hud->SetTutorialText("abcdef", false);
  // At 0.1 s a character the sixth is due at 0.5 s; with the new delay just 2 would show by then.
  tw.RunFor(0.5);
  EXPECT_EQ(Visible(), 6);
}

TEST_F(TutorialHUD_UITest, AClickOnTheTextIsRaisedAsTheTutorialEvent) {
  int clicks = 0;
  Engine::Subscription s = clicked.AddListener([&] { ++clicks; });
  button->Press();
  EXPECT_EQ(clicks, 1);
}

TEST_F(TutorialHUD_UITest, AfterDisablingNoRoundEndBannerIsShown) {
  hud->SpawnRoundEndBanner();
  EXPECT_EQ(Banners(), 1);
  hud->DisableRoundEndBanner();
  hud->SpawnRoundEndBanner();
  hud->SpawnRoundEndBanner();
  // The banner spawned before disabling stays, and the two later calls add none.
  EXPECT_EQ(Banners(), 1);
  EXPECT_FALSE(hud->shouldShowEndBanner());
}

}  // namespace
}  // namespace Pitfray::Testing
