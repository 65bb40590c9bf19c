#include <gtest/gtest.h>

#include "TestWorld.h"
#include "game/presentation/PauseMenu.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"

using namespace Engine;
using Pitfray::PauseMenu;
using Pitfray::Testing::TestWorld;

namespace {

class Counter : public Component {
 public:
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};

struct PauseFixture : ::testing::Test {
  TestWorld tw;
  GameObject& overlay = tw.Create("Overlay");
  Button& resume = tw->CreateGameObject("Resume", &overlay.transform()).AddComponent<Button>();
  Button& quit = tw->CreateGameObject("Quit", &overlay.transform()).AddComponent<Button>();
  Counter& joystick = tw.Create("Joystick").AddComponent<Counter>();
  PauseMenu& menu = tw.Create("Pause").AddComponent<PauseMenu>();

  PauseFixture() {
    menu.overlay = &overlay;
    menu.resumeButton = &resume;
    menu.quitButton = &quit;
    menu.frozen.push_back(&joystick);
    tw.Step();
  }
  void PressEscape() {
    tw.KeyDown(KeyCode::Escape);
    tw.Step();
    tw.KeyUp(KeyCode::Escape);
    tw.Step();
  }
};

TEST_F(PauseFixture, EscapeStopsGameTimeAndFreezesTheJoystickUntilPressedAgain) {
  EXPECT_FALSE(overlay.activeSelf());
  PressEscape();
  EXPECT_TRUE(menu.isPaused());
  EXPECT_TRUE(overlay.activeSelf());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  float frozenAt = Time::time();
  int updates = joystick.updates;
  tw.Step(30);
  EXPECT_EQ(Time::time(), frozenAt);
  EXPECT_EQ(joystick.updates, updates);
  PressEscape();
  EXPECT_FALSE(menu.isPaused());
  EXPECT_FALSE(overlay.activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  tw.Step();
  EXPECT_GT(Time::time(), frozenAt);
  EXPECT_GT(joystick.updates, updates);
}

TEST_F(PauseFixture, ResumeAndQuitButtons) {
  menu.Pause();
  resume.Press();
  EXPECT_FALSE(menu.isPaused());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  Application::ClearQuitRequest();
  menu.Pause();
  quit.Press();
  EXPECT_TRUE(Application::quitRequested());
  Application::ClearQuitRequest();
}

TEST_F(PauseFixture, RemovingTheMenuNeverLeavesTheGameFrozen) {
  menu.Pause();
  Destroy(menu.gameObject());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(joystick.enabled());
}

}  // namespace
