#include "game/level/MainMenuUI.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/ui/Button.h"

namespace Pitfray::Testing {
namespace {

// What playing and upgrading lead to is not decided yet: the buttons are wired and do nothing.
TEST(MainMenuUI, BothButtonsAreWiredAndChangeNothing) {
  TestWorld tw;
  auto& go = tw.Create("MainMenu");
  auto& play = tw->CreateGameObject("Play", &go.transform()).AddComponent<Engine::Button>();
  auto& upgrade = tw->CreateGameObject("Upgrade", &go.transform()).AddComponent<Engine::Button>();
  go.SetActive(false);
  auto& menu = go.AddComponent<MainMenuUI>();
  menu.playButton = &play;
  menu.upgradeButton = &upgrade;
  go.SetActive(true);
  EXPECT_EQ(play.onClick.listenerCount(), 1);
  EXPECT_EQ(upgrade.onClick.listenerCount(), 1);
  const std::string scene = tw->activeScene().name();
  play.Press();
  upgrade.Press();
  tw.Step();
  EXPECT_EQ(tw->activeScene().name(), scene);
  EXPECT_TRUE(tw->pendingScene().empty());
}

}  // namespace
}  // namespace Pitfray::Testing
