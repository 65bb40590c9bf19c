/*
 * Drives the DebugOptions registry first by direct calls, then through DebugOptionsPanel with
 * simulated keys, pointer presses and touches. The fixture registers a switch, an action and a
 * choice whose hooks read and write plain members of the fixture, so a test sees what an option
 * did by looking at those members. An option stays registered while its handle lives, which is why
 * the fixture stores the handles. Simulated input and changes to the set of options reach the
 * panel when the world steps, so the panel tests step between an input and the check of its
 * effect.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/debug/DebugOptions.h"
#include "platform/debug/DebugOptionsPanel.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

using namespace Engine;
using Pitfray::Testing::TestWorld;

namespace {

struct DebugOptionsTest : ::testing::Test {
  TestWorld tw;
  // Bound while the fixture is constructed, so tw must stay declared above it.
  DebugOptions& options = tw->GetModule<DebugOptions>();
  bool shapes = false;
  int coins = 0;
  int scale = 1;
  // Declared after tw and therefore destroyed before it: the handles unregister their options
  // while the module still exists.
  std::vector<DebugOptions::Handle> handles;

  // The order matters: the test of replaced names takes handles[1] to be the action's handle.
  void RegisterSome() {
    handles.push_back(options.AddToggle(
        "Show debug shapes", [this] { return shapes; }, [this](bool on) { shapes = on; }));
    // The trailing true marks the action as one that changes the save, which adds a log line when
    // it is used and a warning to its row.
    handles.push_back(options.AddAction(
        "Add 1000 coins", [this] { coins += 1000; }, true));
    // The getter and setter deal in positions in the list, not in the labels: a scale of 1 selects
    // "1", and 3 selects "4".
    handles.push_back(options.AddChoice(
        "Time scale", {"0.5", "1", "2", "4"}, [this] { return scale; }, [this](int i) { scale = i; }));
  }
  // The name must be registered at the time of the call, since Find answers null for an unknown
  // one.
  int Id(const char* name) { return options.Find(name)->id; }

  // The panel, used through the keyboard and the pointer only.
  DebugOptionsPanel* panel = nullptr;
  // The step at the end lets the new components start and take up the options before a test sends
  // input.
  void MakePanel() {
    tw.Create("EventSystem").AddComponent<EventSystem>();
    panel = &tw.Create("Debug").AddComponent<DebugOptionsPanel>();
    RegisterSome();
    tw.Step();
  }
  // Steps once with the key down and once after its release, so that two presses in a row are seen
  // as two separate presses.
  void Press(KeyCode key) {
    tw.KeyDown(key);
    tw.Step();
    tw.KeyUp(key);
    tw.Step();
  }
  // Aims at the centre, the average of two opposite corners: corners at (100, 200) and (300, 260)
  // give (200, 230). A null button fails the test but leaves only this helper, so the caller's
  // remaining checks still run.
  void Click(Button* button) {
    ASSERT_NE(button, nullptr);
    Vector3 corners[4];
    RectTransform::Of(button->gameObject()).GetWorldCorners(corners);
    const Vector2 middle((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    tw.PointerDown(middle);
    tw.Step();
    tw.PointerUp();
    tw.Step();
  }
};

TEST_F(DebugOptionsTest, SwitchesFlipActionsRunChoicesTakeTheirValue) {
  RegisterSome();
  ASSERT_EQ(options.options().size(), 3u);
  EXPECT_EQ(options.options()[0].name, "Show debug shapes");
  options.Use(Id("Show debug shapes"));
  EXPECT_TRUE(shapes);
  EXPECT_TRUE(options.IsOn(Id("Show debug shapes")));
  options.Use(Id("Show debug shapes"));
  EXPECT_FALSE(shapes);
  options.Use(Id("Add 1000 coins"));
  options.Use(Id("Add 1000 coins"));
  EXPECT_EQ(coins, 2000);
  // The choice has four values, so 3 is its last valid index.
  options.Choose(Id("Time scale"), 3);
  EXPECT_EQ(scale, 3);
  options.Choose(Id("Time scale"), 4);         // no such value
  options.Choose(Id("Show debug shapes"), 0);  // not a choice
  EXPECT_EQ(scale, 3);
  // Using a choice steps to its next value, round.
  options.Use(Id("Time scale"));
  // From index 3, the last of four, the next step wraps to 0.
  EXPECT_EQ(scale, 0);
}

TEST_F(DebugOptionsTest, HandlesKeepOptionsAndANameRegisteredAgainReplacesTheOld) {
  RegisterSome();
  const uint64_t version = options.version();
  DebugOptions::Handle again = options.AddAction("Add 1000 coins", [this] { coins += 1; });
  EXPECT_GT(options.version(), version);
  // Still three: the new action took the place of the one with the same name.
  ASSERT_EQ(options.options().size(), 3u);
  options.Use(Id("Add 1000 coins"));
  // One coin, not 1000 or 1001: only the new action ran.
  EXPECT_EQ(coins, 1);
  // The replaced option's handle removes nothing that is not its own.
  handles[1].Reset();
  EXPECT_NE(options.Find("Add 1000 coins"), nullptr);
  again.Reset();
  EXPECT_EQ(options.Find("Add 1000 coins"), nullptr);
  // The handles still holding an option are the switch's and the choice's; destroying them empties
  // the registry.
  handles.clear();
  EXPECT_TRUE(options.options().empty());
}

TEST_F(DebugOptionsTest, OptionsThatChangeTheSaveAreLoggedOthersAreNot) {
  RegisterSome();
  // The last argument marks this choice as changing the save. Its hooks do nothing, because the
  // test looks only at the log.
  handles.push_back(options.AddChoice(
      "Level", {"1", "2"}, [] { return 0; }, [](int) {}, true));
  Debug::Capture capture;
  Debug::SetQuiet(true);
  options.Use(Id("Show debug shapes"));
  options.Choose(Id("Time scale"), 2);
  EXPECT_TRUE(capture.written().empty());
  options.Use(Id("Add 1000 coins"));
  options.Choose(Id("Level"), 1);
  Debug::SetQuiet(false);
  ASSERT_EQ(capture.written().size(), 2u);
  EXPECT_EQ(capture.written()[0], "DebugOptions: The debug option \"Add 1000 coins\" changes the save");
  // The line gives the label of the chosen value, not its index: index 1 of {"1", "2"} is logged
  // as (2).
  EXPECT_EQ(capture.written()[1], "DebugOptions: The debug option \"Level\" (2) changes the save");
}

TEST_F(DebugOptionsTest, AHookThatThrowsIsLoggedAndTheGameGoesOn) {
  handles.push_back(options.AddAction("Broken", [] { throw std::runtime_error("no level loaded"); }));
  handles.push_back(options.AddToggle(
      "Broken switch", []() -> bool { throw std::runtime_error("gone"); }, [](bool) {}));
  Debug::Capture capture;
  Debug::SetQuiet(true);
  options.Use(Id("Broken"));
  // A getter that throws makes the switch read as off.
  EXPECT_FALSE(options.IsOn(Id("Broken switch")));
  Debug::SetQuiet(false);
  // One line for the action that threw and one for the getter.
  ASSERT_EQ(capture.written().size(), 2u);
  EXPECT_EQ(capture.written()[0], "DebugOptions: no level loaded");
}

TEST_F(DebugOptionsTest, TheirPanelOpensAndClosesWithF1AndIsMadeOnlyWhenItOpens) {
  MakePanel();
  // Counted after the panel's component has started, so a later rise comes from the rows and
  // widgets built on opening.
  const size_t objects = tw->objectCount();
  tw.Step(10);
  EXPECT_EQ(tw->objectCount(), objects);
  EXPECT_FALSE(panel->isOpen());
  Press(KeyCode::F1);
  EXPECT_TRUE(panel->isOpen());
  EXPECT_GT(tw->objectCount(), objects);
  Press(KeyCode::F1);
  EXPECT_FALSE(panel->isOpen());
  // A closed panel has no rows to find, so the lookup gives null.
  EXPECT_EQ(panel->ButtonOf("Show debug shapes"), nullptr);
}

TEST_F(DebugOptionsTest, ThePanelsButtonsUseThem) {
  MakePanel();
  Press(KeyCode::F1);
  EXPECT_EQ(panel->RowText("Show debug shapes"), "Show debug shapes  OFF");
  Click(panel->ButtonOf("Show debug shapes"));
  EXPECT_TRUE(shapes);
  EXPECT_EQ(panel->RowText("Show debug shapes"), "Show debug shapes  <b>ON</b>");
  Click(panel->ButtonOf("Add 1000 coins"));
  EXPECT_EQ(coins, 1000);
  EXPECT_NE(panel->RowText("Add 1000 coins").find(DebugOptionsPanel::SAVE_WARNING), std::string::npos);
  EXPECT_EQ(panel->RowText("Show debug shapes").find(DebugOptionsPanel::SAVE_WARNING), std::string::npos);
  // The second argument is the index of the value's own button within the row, so a click picks
  // that value directly instead of stepping to the next.
  Click(panel->ButtonOf("Time scale", 2));
  EXPECT_EQ(scale, 2);
  Click(panel->ButtonOf("Time scale", 0));
  EXPECT_EQ(scale, 0);
}

TEST_F(DebugOptionsTest, ThePanelFollowsOptionsThatComeAndGoWhileOpen) {
  MakePanel();
  Press(KeyCode::F1);
  EXPECT_EQ(panel->ButtonOf("Skip to the next wave"), nullptr);
  int skipped = 0;
  DebugOptions::Handle skip = options.AddAction("Skip to the next wave", [&] { ++skipped; });
  // The open panel picks up a changed set of options during a frame, so the step must come before
  // the lookup.
  tw.Step();
  Click(panel->ButtonOf("Skip to the next wave"));
  EXPECT_EQ(skipped, 1);
  skip.Reset();
  tw.Step();
  EXPECT_EQ(panel->ButtonOf("Skip to the next wave"), nullptr);
  EXPECT_NE(panel->ButtonOf("Add 1000 coins"), nullptr);
}

TEST_F(DebugOptionsTest, AThreeFingerTapOpensThePanelOneFingerOrALongPressDoesNot) {
  MakePanel();
  // One finger: the joystick's.
  tw.TouchDown(1, {500, 500});
  // Short enough for a tap, so that only the number of fingers rules it out.
  tw.Step(3);
  tw.TouchUp(1);
  tw.Step();
  EXPECT_FALSE(panel->isOpen());
  // Three fingers held for a second: no tap.
  for (int f = 1; f <= 3; ++f) tw.TouchDown(f, {200.0f * static_cast<float>(f), 500});
  // Sixty frames of 1/60 s make the second.
  tw.Step(60);
  for (int f = 1; f <= 3; ++f) tw.TouchUp(f);
  tw.Step();
  EXPECT_FALSE(panel->isOpen());
  // Three fingers landing one after another and lifted quickly.
  auto tap = [&] {
    // The first finger is down for 8 frames and the last for 6, so the tap must allow fingers that
    // do not land in the same frame.
    for (int f = 1; f <= 3; ++f) {
      tw.TouchDown(f, {200.0f * static_cast<float>(f), 500});
      tw.Step();
    }
    tw.Step(5);
    for (int f = 1; f <= 3; ++f) tw.TouchUp(f);
    tw.Step();
  };
  tap();
  EXPECT_TRUE(panel->isOpen());
  // The same gesture closes an open panel, as F1 does.
  tap();
  EXPECT_FALSE(panel->isOpen());
}

TEST_F(DebugOptionsTest, PressesOnThePanelStayOffTheGame) {
  MakePanel();
  Press(KeyCode::F1);
  // Used only to find a position on the panel; the button itself is not pressed.
  Button* close = panel->ButtonOf("Add 1000 coins");
  ASSERT_NE(close, nullptr);
  Vector3 corners[4];
  RectTransform::Of(close->gameObject()).GetWorldCorners(corners);
  // Between two rows: the backdrop's.
  tw.PointerDown({corners[0].x + 10, corners[0].y - 5});
  tw.Step();
  // Asked while the pointer is still down, the moment at which game code would have to ignore the
  // press.
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
  tw.PointerUp();
  tw.Step();
  // The press landed next to the action's row and did not run it.
  EXPECT_EQ(coins, 0);
}

}  // namespace
