// The menu between levels as the game builds it, used through the pointer only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "TestWorld.h"
#include "app/content/Content.h"
#include "app/scenes/LevelAssets.h"
#include "app/scenes/Scenes.h"
#include "app/scenes/TrapAssets.h"
#include "game/analytics/GameAnalytics.h"
#include "game/level/MainGameSystem.h"
#include "game/level/MainMenuUI.h"
#include "game/level/SaveGameSystem.h"
#include "game/presentation/SettingsPanel.h"
#include "game/traps/SpinnerTrapGameSettings.h"
#include "game/traps/TrapUpgradeScreen.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIModule.h"
#include "platform/vars/Assets.h"
#include "tests/app/ShippedContentTest.h"

namespace Pitfray::Testing {
namespace {

namespace fs = std::filesystem;

// Each test gets a world with the game's scenes registered but none loaded yet. The saved values a
// test needs must be written before OpenMenu, since the menu takes its label, won levels and
// prices' state from them when it comes up.
class MenuSceneTest : public ShippedContentTest {
 protected:
  void SetUp() override {
    SceneOptions options;
    options.startScene = "Menu";
    RegisterScenes(tw.world(), *content, options);
  }

  // Gives null while no such object exists in the loaded scene, which is why the waits use it as
  // their condition.
  template <class T>
  T* Find() {
    return tw->FindFirstObjectByType<T>();
  }
  // Waits up to one second for the menu to exist, then steps two more frames before the pointer is
  // used on it. The outcome of the wait is not checked here: the result is null if the menu never
  // came, so callers assert on it first.
  MainMenuUI* OpenMenu() {
    tw->LoadScene("Menu");
    tw.RunUntil([&] { return Find<MainMenuUI>() != nullptr; }, 1.0);
    tw.Step(2);
    return Find<MainMenuUI>();
  }
  // Takes null on purpose, so that a card missing from the shop shows up as a failed test. The
  // ASSERT leaves only this helper; the test itself runs on with the failure recorded.
  void Click(Engine::Button* button) {
    ASSERT_NE(button, nullptr);
    Testing::Click(tw, button->gameObject());
  }
  // Null if no card carries the trap, which Click then reports.
  Engine::Button* BuyButton(TrapUpgradeScreen& screen, TrapId id) {
    for (const auto& card : screen.cards)
      if (card.trapId == id) return card.buyButton.get();
    return nullptr;
  }

  TestWorld tw;
};

// Results continue into the menu; from there the player buys a spinner upgrade and plays a won
// level again, which sets up that level with the bought records and leaves the saved index.
TEST_F(MenuSceneTest, ItsButtonsBuyAnUpgradeAndPlayAWonLevelAgainWithIt) {
  EXPECT_EQ(content->results.nextScene, "Menu");
  Int(SaveGameSystem::PLAYER_GOLD).SetValue(500);
  // Levels count from 0 in the save and from 1 on the label: index 2 means levels 0 and 1 are won
  // and the play button reads "Level 3".
  Int(SaveGameSystem::LEVEL_INDEX).SetValue(2);
  MainMenuUI* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->playLabel->text, "Level 3");
  EXPECT_EQ(menu->WonLevels(), 2);

  Click(menu->upgradeButton.get());
  auto* screen = menu->upgradeScreen->GetComponent<TrapUpgradeScreen>();
  ASSERT_TRUE(screen && screen->gameObject().activeInHierarchy());
  // The price of going from upgrade level 0 to 1, read from content so that a new price does not
  // break the sums below as long as it stays within the 500 coins.
  const int cost = content->traps.spinner.upgrades.costs[0];
  Click(BuyButton(*screen, TrapId::Spinner));
  EXPECT_EQ(Int(TrapAssets::SPINNER_UPGRADE_LEVEL).Value(), 1);
  EXPECT_EQ(Int(SaveGameSystem::PLAYER_GOLD).Value(), 500 - cost);
  EXPECT_EQ(Int(TrapAssets::COINS_SPENT).Value(), cost);
  Click(screen->closeButton.get());
  EXPECT_FALSE(screen->gameObject().activeInHierarchy());

  // The game's settings panel, the one the pause menu opens.
  Click(menu->settingsButton.get());
  ASSERT_TRUE(menu->settingsPanel->isOpen());
  Click(menu->settingsPanel->backButton.get());
  EXPECT_FALSE(menu->settingsPanel->isOpen());

  // Button 0 replays level index 0. The saved index has to stay at 2, or replaying an old level
  // would throw away progress.
  Click(menu->replayButtons[0].get());
  ASSERT_TRUE(tw.RunUntil([&] { return Find<MainGameSystem>() != nullptr; }, 2.0));
  EXPECT_EQ(tw->activeScene().name(), "Main");
  EXPECT_EQ(Find<MainGameSystem>()->playedLevel(), 0);
  EXPECT_EQ(Int(SaveGameSystem::LEVEL_INDEX).Value(), 2);
  auto& analytics = Engine::Assets::Instance().Settings<Analytics::GameAnalytics>("GameAnalytics");
  EXPECT_EQ(analytics.currentLevel.Value(), 0) << "the analytics report the level played";
  // The bought level 1 selects record 1 of the enemy upgrades. The last check keeps this one
  // meaningful: if records 0 and 1 had equal damage, it would pass even with the upgrade ignored.
  auto& spinnerEnemy =
      Engine::Assets::Instance().Settings<SpinnerTrapGameSettings>("SpinnerTrapEnemySettings");
  ASSERT_NE(spinnerEnemy.trapData, nullptr);
  EXPECT_EQ(spinnerEnemy.trapData->damage, content->traps.spinner.upgrades.enemy[1].damage);
  EXPECT_NE(content->traps.spinner.upgrades.enemy[1].damage, content->traps.spinner.upgrades.enemy[0].damage);
}

TEST_F(MenuSceneTest, WithTooFewCoinsNothingCanBeBought) {
  // The coins must stay below the cheapest upgrade in the content, because every card is expected
  // to be disabled.
  Int(SaveGameSystem::PLAYER_GOLD).SetValue(10);
  Int(SaveGameSystem::LEVEL_INDEX).SetValue(0);
  MainMenuUI* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->playLabel->text, "Level 1");
  EXPECT_EQ(menu->WonLevels(), 0);
  EXPECT_FALSE(menu->replayTitle->activeSelf()) << "nothing to play again yet";
  Click(menu->upgradeButton.get());
  auto* screen = menu->upgradeScreen->GetComponent<TrapUpgradeScreen>();
  ASSERT_TRUE(screen && screen->gameObject().activeInHierarchy());
  for (const auto& card : screen->cards) EXPECT_FALSE(card.buyButton->interactable) << ToText(card.trapId);
  // The pointer still presses the disabled button, so the unchanged coins and upgrade level show
  // that the press has no effect.
  Click(BuyButton(*screen, TrapId::FirePit));
  EXPECT_EQ(Int(SaveGameSystem::PLAYER_GOLD).Value(), 10);
  EXPECT_EQ(Int(TrapAssets::FIRE_PIT_UPGRADE_LEVEL).Value(), 0);
  Click(screen->closeButton.get());
  Click(menu->playButton.get());
  ASSERT_TRUE(tw.RunUntil([&] { return Find<MainGameSystem>() != nullptr; }, 2.0));
  EXPECT_EQ(Find<MainGameSystem>()->playedLevel(), 0);
  // Playing on follows the saved index, 0 here, so no separately chosen level may be left behind.
  EXPECT_EQ(Int(MainGameSystem::LEVEL_TO_PLAY).Value(), MainMenuUI::NO_LEVEL);
}

}  // namespace
}  // namespace Pitfray::Testing
