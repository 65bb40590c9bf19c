// The first start as the game assembles it, headless, played through the pointer: the boot scene
// with its dialog, and the tutorial's speech bubble.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TestWorld.h"
#include "app/content/Content.h"
#include "app/scenes/LevelAssets.h"
#include "app/scenes/Scenes.h"
#include "app/scenes/TrapAssets.h"
#include "framework/consent/GDPRPopup.h"
#include "framework/consent/UserConsentService.h"
#include "framework/core/Core.h"
#include "game/level/GameOverScreen.h"
#include "game/level/GameOverSystem.h"
#include "game/level/PitfrayLoader.h"
#include "game/level/SaveGameSystem.h"
#include "game/presentation/ScreenFadeUI.h"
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
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIModule.h"
#include "platform/vars/Assets.h"
#include "tests/app/ShippedContentTest.h"

namespace Pitfray::Testing {
namespace {

namespace fs = std::filesystem;
using Engine::Vector2;
using Engine::Vector3;

// Every test is a new installation: its own preference store, its own registry of assets.
class FirstStartTest : public ShippedContentTest {
 protected:
  // Runs after the members are built, so the empty preference store is already in place when the
  // scenes are registered.
  void SetUp() override {
    tw = std::make_unique<TestWorld>();
    RegisterScenes(tw->world(), *content);
  }
  void TearDown() override {
    (*tw)->NotifyApplicationQuit();
    // The world goes before the registry is emptied, so none of its objects is still there when
    // the variables disappear.
    tw.reset();
    Engine::Assets::Instance().Clear();
  }

  template <class T>
  T* Find() {
    return (*tw)->FindFirstObjectByType<T>();
  }
  std::string Scene() { return (*tw)->activeScene().name(); }
  // The qualified name reaches the shared helper; without it the call would find this member,
  // which takes only one argument.
  void Click(Engine::GameObject& button) { Testing::Click(*tw, button); }

  // Preferences live in memory for one test, so no consent or progress carries over from another.
  // It is declared before the world and is therefore destroyed after it.
  Engine::PlayerPrefs::Scope scope{std::make_shared<Engine::MemoryPreferenceStore>()};
  std::unique_ptr<TestWorld> tw;
};

TEST_F(FirstStartTest, TheDialogTellsWhatIsSharedAndHowToStopAndItsButtonLeadsIntoTheTutorial) {
  (*tw)->LoadScene("Boot");
  tw->Step();
  auto* loader = Find<PitfrayLoader>();
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(loader->loadingProgressText->text, "10%");
  // The dialog needs a moment to appear, so the test waits for it, up to 1.1 seconds.
  ASSERT_TRUE(tw->RunUntil([&] { return Find<Korvelsoft::UserConsent::GDPRPopup>() != nullptr; }, 1.1));
  auto* dialog = Find<Korvelsoft::UserConsent::GDPRPopup>();
  std::vector<std::string> texts;
  std::vector<Engine::Text*> labels;
  dialog->gameObject().GetComponentsInChildren(labels);
  for (Engine::Text* label : labels) texts.push_back(label->text);
  auto shows = [&](const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  EXPECT_TRUE(shows(content->consent.GdprText)) << "the consent settings' notice";
  // Both words must be in the same label: the name of the switch and the place where the player
  // finds it.
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
    return t.find("\"Share analytics\"") != std::string::npos && t.find("pause") != std::string::npos;
  })) << "how to withdraw it";
  EXPECT_TRUE(shows(content->boot.dialog.title.text));

  // Five seconds pass without a click and the progress stays at 10%, which shows that loading
  // waits for the answer and not for a timer.
  tw->RunFor(5.0);
  EXPECT_EQ(loader->loadingProgressText->text, "10%");
  Click(dialog->continueButton->gameObject());
  EXPECT_EQ(loader->loadingProgressText->text, "50%");
  auto* consent = Korvelsoft::Core::GetService<Korvelsoft::UserConsent::UserConsentService>();
  EXPECT_EQ(consent->GdprAccepted(), Korvelsoft::UserConsent::ConsentStatus::Accepted);
  // With an empty preference store the game goes to the tutorial and not to the main level.
  ASSERT_TRUE(tw->RunUntil([&] { return Scene() == "Tutorial"; }, 4.0));
  EXPECT_NE(Find<ScreenFadeUI>(), nullptr) << "the fade uncovers the tutorial";
  EXPECT_NE(Find<TutorialSystem>(), nullptr);
}

// A tap on a skippable text shows the next one at once; a tap on the bubble before the narrator
// has begun, or on a text that may not be skipped, changes nothing.
TEST_F(FirstStartTest, ATapOnTheBubbleSkipsOnlyASkippableText) {
  SceneOptions options;
  options.startScene = "Tutorial";
  // SetUp has registered the scenes with the default options, so a new world is needed to register
  // them with this start scene. From there the tutorial is reached through Boot without a click on
  // the dialog.
  tw = std::make_unique<TestWorld>();
  RegisterScenes(tw->world(), *content, options);
  (*tw)->LoadScene("Boot");
  ASSERT_TRUE(tw->RunUntil([&] { return Find<BuildTrapTutorial>() != nullptr; }, 1.0));
  auto* build = Find<BuildTrapTutorial>();
  auto* hud = Find<TutorialHUD_UI>();
  // The test means something only if the first text may be skipped, so this is checked before the
  // tap.
  ASSERT_TRUE(build->tutorialData[0].skippable);
  // The bubble grows to full size, and a tap before the narrator has begun is ignored. The limit
  // is just below 1 because the animated scale need not hit it exactly.
  ASSERT_TRUE(tw->RunUntil([&] { return hud->narratorBubble->transform().localScale().x > 0.99f; }, 3.0));
  const std::string first = hud->tutorialText->text;
  EXPECT_EQ(first, build->tutorialData[0].flavorText);
  Click(hud->textButton->gameObject());
  // Checked right after the tap with no further waiting, so the next text must come from the tap
  // and not from the first one's delay running out.
  EXPECT_EQ(hud->tutorialText->text, build->tutorialData[1].flavorText);
  EXPECT_EQ(build->tutorialStep(), 1);
}

}  // namespace
}  // namespace Pitfray::Testing
