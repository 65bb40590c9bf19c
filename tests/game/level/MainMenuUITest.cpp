/*
 * Wires a main menu by hand in a test world, presses its buttons and checks what the player would
 * get: the label on Play, the replay buttons on view, the shared level variables and the scene
 * asked for. The menu works out its label and replay buttons when its object is activated, so the
 * variables must be set before that. A press changes levelToPlay at once, while the scene change
 * only shows after the next step of the world.
 */
#include "game/level/MainMenuUI.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "game/presentation/SettingsPanel.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Pitfray::Testing {
namespace {

// The menu with three levels in the game: Play, Upgrade, Settings and a replay button per level.
class MainMenuUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    tw->RegisterScene("Main", [](Engine::Scene& scene) { scene.CreateObject("Level"); });
    levelIndex.Initialize(2);
    levelToPlay.Initialize(1);  // left from a replay
    Engine::GameObject& go = tw.Create("MainMenu");
    // Kept inactive while the references are filled in; activating it at the end is what makes the
    // menu read them.
    go.SetActive(false);
    menu = &go.AddComponent<MainMenuUI>();
    auto button = [&](const char* name) -> Engine::Button& {
      return tw->CreateGameObject(name, &go.transform()).AddComponent<Engine::Button>();
    };
    menu->playButton = &button("Play");
    menu->upgradeButton = &button("Upgrade");
    menu->settingsButton = &button("Settings");
    menu->playLabel = &tw->CreateGameObject("LevelName", &go.transform()).AddComponent<Engine::Text>();
    for (int i = 0; i < 3; ++i) menu->replayButtons.emplace_back(&button("Replay"));
    upgradeScreen = &tw.Create("UpgradeScreen");
    upgradeScreen->SetActive(false);
    Engine::GameObject& panel = tw.Create("Settings");
    panel.SetActive(false);
    settings = &panel.AddComponent<SettingsPanel>();
    menu->upgradeScreen = upgradeScreen;
    menu->settingsPanel = settings;
    menu->levelIndex = &levelIndex;
    menu->levelToPlay = &levelToPlay;
    menu->levelCount = 3;
    go.SetActive(true);
  }

  TestWorld tw;
  Engine::Variable<int> levelIndex, levelToPlay;
  MainMenuUI* menu = nullptr;
  Engine::GameObject* upgradeScreen = nullptr;
  SettingsPanel* settings = nullptr;
};

TEST_F(MainMenuUITest, PlayNamesTheNextLevelAndGoesOnFromTheSavedIndex) {
  // The index counts from zero, so 2 is the third level.
  EXPECT_EQ(menu->playLabel->text, "Level 3");
  menu->playButton->Press();
  // SetUp left 1 here, so the press itself must have cleared it.
  EXPECT_EQ(levelToPlay.Value(), MainMenuUI::NO_LEVEL) << "no replay left over";
  tw.Step();
  EXPECT_EQ(tw->activeScene().name(), "Main");
  EXPECT_EQ(levelIndex.Value(), 2);
}

TEST_F(MainMenuUITest, OnlyLevelsAlreadyWonArePlayedAgain) {
  EXPECT_TRUE(menu->replayButtons[0]->gameObject().activeSelf());
  EXPECT_TRUE(menu->replayButtons[1]->gameObject().activeSelf());
  EXPECT_FALSE(menu->replayButtons[2]->gameObject().activeSelf()) << "level 3 is the next one";
  Engine::Debug::Capture capture;
  // Called directly because the button for index 2 is hidden. With levelIndex at 2 only indices 0
  // and 1 count as won, so the call logs and asks for no scene.
  menu->OnClickReplay(2);
  EXPECT_TRUE(capture.ContainsSubstring("has not been won"));
  EXPECT_TRUE(tw->pendingScene().empty());
  menu->replayButtons[0]->Press();
  EXPECT_EQ(levelToPlay.Value(), 0);
  menu->playButton->Press();  // the fade is under way: a second press changes nothing
  EXPECT_EQ(levelToPlay.Value(), 0);
  tw.Step();
  EXPECT_EQ(tw->activeScene().name(), "Main");
}

TEST_F(MainMenuUITest, UpgradeAndSettingsOpenTheirScreens) {
  menu->upgradeButton->Press();
  EXPECT_TRUE(upgradeScreen->activeSelf());
  menu->settingsButton->Press();
  EXPECT_TRUE(settings->isOpen());
  EXPECT_TRUE(tw->pendingScene().empty());
}

// Past the last level Play plays the last one again, as level set-up clamps the index.
TEST_F(MainMenuUITest, BeyondTheLastLevelPlayNamesTheLastAndEveryLevelIsWon) {
  levelIndex.SetValue(7);
  // Switching the object off and on makes the menu work out its label and buttons again from the
  // new index.
  menu->gameObject().SetActive(false);
  menu->gameObject().SetActive(true);
  EXPECT_EQ(menu->playLabel->text, "Level 3");
  // Index 7 is limited to the three levels there are.
  EXPECT_EQ(menu->WonLevels(), 3);
  EXPECT_TRUE(menu->replayButtons[2]->gameObject().activeSelf());
}

}  // namespace
}  // namespace Pitfray::Testing
