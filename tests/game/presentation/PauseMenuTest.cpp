#include <gtest/gtest.h>

#include "TestWorld.h"
#include "game/presentation/PauseMenu.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

using namespace Engine;
using Pitfray::PauseMenu;
using Pitfray::Testing::TestWorld;

namespace {

// Counts its own updates, so a frozen component shows as a number that stops rising while frames
// go by.
class Counter : public Component {
 public:
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};

// The world comes first because the members after it are references to objects created in it, and
// members are initialised in the order they are declared.
struct PauseFixture : ::testing::Test {
  TestWorld tw;
  GameObject& overlay = tw.Create("Overlay");
  Button& resume = tw->CreateGameObject("Resume", &overlay.transform()).AddComponent<Button>();
  Button& restart = tw->CreateGameObject("Restart", &overlay.transform()).AddComponent<Button>();
  Button& quit = tw->CreateGameObject("Quit", &overlay.transform()).AddComponent<Button>();
  Counter& joystick = tw.Create("Joystick").AddComponent<Counter>();
  PauseMenu& menu = tw.Create("Pause").AddComponent<PauseMenu>();

  PauseFixture() {
    menu.overlay = &overlay;
    menu.resumeButton = &resume;
    menu.restartButton = &restart;
    menu.quitButton = &quit;
    menu.frozen.push_back(&joystick);
    // The fields have to be assigned before this first frame, in which the menu starts up.
    tw.Step();
  }
  // Press and release each get a frame of their own, so that a following call is seen as a new
  // press and not as a key still held.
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
  // Frames go on while paused: game time must stand still although the world is stepped thirty
  // times.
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
  // The request stays set until cleared. Clearing it first makes the check below depend on this
  // press alone, and clearing it afterwards keeps it from the next test.
  Application::ClearQuitRequest();
  menu.Pause();
  quit.Press();
  EXPECT_TRUE(Application::quitRequested());
  Application::ClearQuitRequest();
}

// The HUD hides behind the menu; whatever was already hidden stays hidden afterwards.
TEST_F(PauseFixture, TheGroupsBehindTheMenuFadeOutWhilePaused) {
  auto& hud = tw.Create("Hud").AddComponent<CanvasGroup>();
  auto& bars = tw.Create("Bars").AddComponent<CanvasGroup>();
  bars.alpha = 0.0f;  // hidden by something else
  // The bars were already at alpha 0, so Resume has to bring back the value each group had, not
  // simply set all of them to 1.
  menu.hiddenWhilePaused = {&hud, &bars};
  menu.Pause();
  EXPECT_EQ(hud.alpha, 0.0f);
  EXPECT_EQ(bars.alpha, 0.0f);
  menu.Resume();
  EXPECT_EQ(hud.alpha, 1.0f);
  EXPECT_EQ(bars.alpha, 0.0f);
}

TEST_F(PauseFixture, QuitAsksOnceAndOnlyTheConfirmQuits) {
  // A menu with the question, wired before its first frame as the scene wires it.
  Destroy(menu.gameObject());
  // The question lies under the overlay, so it can be seen only while the menu is open, and it has
  // to start hidden there.
  GameObject& question = tw->CreateGameObject("Question", &overlay.transform());
  Button& yes = tw->CreateGameObject("Yes", &question.transform()).AddComponent<Button>();
  Button& no = tw->CreateGameObject("No", &question.transform()).AddComponent<Button>();
  PauseMenu& asking = tw.Create("AskingPause").AddComponent<PauseMenu>();
  asking.overlay = &overlay;
  asking.quitButton = &quit;
  asking.quitConfirmation = &question;
  asking.confirmQuitButton = &yes;
  asking.cancelQuitButton = &no;
  tw.Step();
  // Hides the fixture's member of the same name, whose object was destroyed above, so the rest of
  // the test talks to the new menu.
  PauseMenu& menu = asking;
  Application::ClearQuitRequest();
  PressEscape();
  EXPECT_FALSE(question.activeSelf());
  quit.Press();
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_TRUE(menu.isAskingToQuit());
  no.Press();
  EXPECT_FALSE(menu.isAskingToQuit());
  EXPECT_TRUE(menu.isPaused());
  quit.Press();
  PressEscape();  // backs out of the question, the game stays paused
  EXPECT_FALSE(menu.isAskingToQuit());
  EXPECT_TRUE(menu.isPaused());
  EXPECT_FALSE(Application::quitRequested());
  quit.Press();
  yes.Press();
  EXPECT_TRUE(Application::quitRequested());
  Application::ClearQuitRequest();
}

TEST_F(PauseFixture, RestartGoesOnAndLoadsTheLevelAgain) {
  int loads = 0;
  // The scene's builder only counts its calls, so loads tells how often the restart really loaded
  // it.
  tw->RegisterScene("Again", [&loads](Scene&) { ++loads; });
  menu.restartScene = "Again";
  menu.Pause();
  restart.Press();
  EXPECT_FALSE(menu.isPaused());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // Time runs again right after the press, while the load is given two frames to happen.
  tw.Step(2);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(tw->activeScene().name(), "Again");
}

TEST_F(PauseFixture, RemovingTheMenuNeverLeavesTheGameFrozen) {
  menu.Pause();
  // No frame is stepped before the checks: time and joystick have to be restored during the
  // Destroy call itself.
  Destroy(menu.gameObject());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(joystick.enabled());
}

}  // namespace
