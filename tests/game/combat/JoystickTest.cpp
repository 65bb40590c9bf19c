/*
 * Simulates pointer presses, drags and releases on a canvas joystick and checks the value, the
 * events and the positions of its base and knob. The fixture builds a scaled canvas with both
 * graphics at a rest position, plus a button that takes presses away from the joystick. Press,
 * Drag and Release each change the pointer and then step once, so the assertions after them see
 * the processed frame. A drag is measured from the press point, its value travels through the
 * shared variable, and the up listener stores that value before it is cleared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestWorld.h"
#include "game/combat/JoystickSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/vars/GameEvent.h"
#include "platform/vars/Variable.h"

namespace Pitfray::Testing {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// A screen twice the reference resolution, so the canvas scale factor is 2.
class JoystickTest : public ::testing::Test {
 protected:
  static constexpr Vector2 kStart{800, 600};
  static constexpr Vector2 kRest{200, 200};

  void SetUp() override {
    Engine::Screen::SetSize(2160, 3840);
    tw.Create("EventSystem").AddComponent<Engine::EventSystem>();
    auto& canvasObject = tw.Create("Canvas");
    canvas = &canvasObject.AddComponent<Engine::Canvas>();
    base = &Graphic("Base", {120, 120});
    knob = &Graphic("Knob", {60, 60});
    // A button in the top left corner of the screen.
    auto& button = tw->CreateGameObject("Button", &canvasObject.transform());
    auto& rect = Engine::RectTransform::Of(button);
    rect.SetSizeDelta({200, 200});
    button.AddComponent<Engine::Image>();
    rect.transform().SetPosition({200, 3600, 0});

    joystick = &canvasObject.AddComponent<Pitfray::JoystickSystem>();
    joystick->joystickDownEvent = &down;
    joystick->joystickUpEvent = &up;
    joystick->baseJoystick = base;
    joystick->topJoystick = knob;
    joystick->canvas = canvas;
    joystick->joystickValues = &value;
    downs = down.AddListener([this] { ++downCount; });
    ups = up.AddListener([this] { upValues.push_back(value.Value()); });
    tw.Step();
  }
  // The screen size is global, so it must be put back or later tests would run at scale 2.
  void TearDown() override { Engine::Screen::SetSize(1080, 1920); }

  Engine::RectTransform& Graphic(const char* name, Vector2 size) {
    auto& go = tw->CreateGameObject(name, &canvas->transform());
    auto& rect = Engine::RectTransform::Of(go);
    rect.SetSizeDelta(size);
    // Base and knob are left out of raycasts, so a press on them is not taken for a press on the
    // UI; the button's image keeps its default and does block.
    go.AddComponent<Engine::Image>().raycastTarget = false;
    rect.transform().SetPosition({kRest.x, kRest.y, 0});
    return rect;
  }
  Vector2 Pos(Engine::RectTransform* r) {
    Vector3 p = r->transform().position();
    return {p.x, p.y};
  }
  void Press(Vector2 p) {
    tw.PointerDown(p);
    tw.Step();
  }
  void Drag(Vector2 p) {
    tw.PointerMove(p);
    tw.Step();
  }
  void Release() {
    tw.PointerUp();
    tw.Step();
  }

  TestWorld tw;
  Engine::Canvas* canvas = nullptr;
  Engine::RectTransform* base = nullptr;
  Engine::RectTransform* knob = nullptr;
  Pitfray::JoystickSystem* joystick = nullptr;
  Engine::GameEvent down, up;
  Engine::Variable<Vector2> value;
  int downCount = 0;
  std::vector<Vector2> upValues;
  Engine::Subscription downs, ups;
};

TEST_F(JoystickTest, DeadZoneAndRadiusAreScaledByTheCanvasOnTheFirstFrame) {
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
  // Both already include the factor of 2, so they stand for 0.2 and 5 at scale 1; the radius of 10
  // is in screen pixels, like the drag offsets below.
  EXPECT_FLOAT_EQ(joystick->deadZone, 0.4f);
  EXPECT_FLOAT_EQ(joystick->maxRadius, 10.0f);
}

// Outside the dead zone the value is the offset divided by the radius of 10, cut to length 1, and
// the knob sits at value times 10. For (-30, 40) the length is 50, so the value is (-0.6, 0.8) and
// the knob offset (-6, 8). Inside the dead zone of 0.4 the value is zero, yet the knob still
// follows the finger.
struct DragCase {
  Vector2 offset;    // screen pixels from the press
  Vector2 expected;  // joystick value
  Vector2 knob;      // knob offset from the press
};
class JoystickDragTest : public JoystickTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(JoystickDragTest, ADragGivesAValueAlongItsDirectionUpToLengthOneAtTheRim) {
  const DragCase c = GetParam();
  Press(kStart);
  EXPECT_EQ(downCount, 1);
  EXPECT_EQ(Pos(base), kStart);
  EXPECT_EQ(Pos(knob), kStart);
  Drag(kStart + c.offset);
  EXPECT_NEAR(value.Value().x, c.expected.x, 1e-5f);
  EXPECT_NEAR(value.Value().y, c.expected.y, 1e-5f);
  EXPECT_EQ(Pos(base), kStart);
  EXPECT_NEAR(Pos(knob).x, kStart.x + c.knob.x, 1e-3f);
  EXPECT_NEAR(Pos(knob).y, kStart.y + c.knob.y, 1e-3f);
  // The press and drag supply x and y alone; the knob has to stay in the canvas plane.
  EXPECT_EQ(knob->transform().position().z, canvas->transform().position().z);
}

INSTANTIATE_TEST_SUITE_P(Drags, JoystickDragTest,
                         ::testing::Values(DragCase{{5, 0}, {0.5f, 0}, {5, 0}},          // half way
                                           DragCase{{25, 0}, {1, 0}, {10, 0}},           // held at the rim
                                           DragCase{{0, -3}, {0, -0.3f}, {0, -3}},       //
                                           DragCase{{-30, 40}, {-0.6f, 0.8f}, {-6, 8}},  // diagonal, clamped
                                           DragCase{{0.3f, 0}, {0, 0}, {0.3f, 0}}));  // inside the dead zone

TEST_F(JoystickTest, TheReleaseIsAnnouncedWhileTheValueStillHoldsTheLastDirection) {
  Press(kStart);
  Drag(kStart + Vector2(25, 0));
  Release();
  ASSERT_EQ(upValues.size(), 1u);
  EXPECT_EQ(upValues[0], Vector2(1, 0)) << "listeners read the direction held when the finger left";
  EXPECT_EQ(value.Value(), Vector2::zero()) << "written zero after the input step";
  EXPECT_EQ(joystick->joystickDelta, Vector2::zero());
  EXPECT_EQ(Pos(base), kRest);
  EXPECT_EQ(Pos(knob), kRest);
  Release();
  EXPECT_EQ(upValues.size(), 1u) << "no second release without a press";
}

TEST_F(JoystickTest, APressOnTheUIIsIgnoredForTheWholeDrag) {
  Press({200, 3600});
  // After an accepted press, 25 pixels would give a full-length value, so the zero below shows
  // that the press was refused, not that the drag was too short.
  Drag({200 + 25, 3600});
  EXPECT_EQ(downCount, 0);
  EXPECT_EQ(value.Value(), Vector2::zero());
  EXPECT_EQ(Pos(base), kRest);
  Release();
  EXPECT_TRUE(upValues.empty());
  // The next press outside the UI works as usual.
  Press(kStart);
  Drag(kStart + Vector2(0, 5));
  EXPECT_EQ(value.Value(), Vector2(0, 0.5f));
}

// The pause disables the joystick: a release it cannot see must not leave the stick held.
TEST_F(JoystickTest, AReleaseWhileDisabledEndsTheDragWithoutAThrow) {
  Press(kStart);
  Drag(kStart + Vector2(25, 0));
  ASSERT_EQ(value.Value(), Vector2(1, 0));
  joystick->SetEnabled(false);
  Release();
  tw.Step();
  joystick->SetEnabled(true);
  // Read before another step, so the value must already be cleared by the time enabling returns.
  EXPECT_EQ(value.Value(), Vector2::zero()) << "the hero stops before anyone reads the stick again";
  tw.Step(3);
  EXPECT_FALSE(joystick->isDown());
  EXPECT_EQ(value.Value(), Vector2::zero());
  EXPECT_EQ(Pos(base), kRest);
  EXPECT_EQ(Pos(knob), kRest);
  EXPECT_TRUE(upValues.empty()) << "nothing is thrown for a release made during the pause";
  // The next press drives it as usual.
  Press(kStart);
  Drag(kStart + Vector2(0, 5));
  EXPECT_EQ(value.Value(), Vector2(0, 0.5f));
}

// A quick tap, pressed and released within one frame, is a press and its release: nothing stays
// held afterwards.
TEST_F(JoystickTest, APressAndReleaseInOneFrameIsATap) {
  // The Press and Release helpers would step in between, so the raw pointer calls are used to put
  // both into one frame.
  tw.PointerDown(kStart);
  tw.PointerUp();
  tw.Step();
  EXPECT_FALSE(joystick->isDown());
  EXPECT_EQ(downCount, 1);
  ASSERT_EQ(upValues.size(), 1u);
  EXPECT_EQ(upValues[0], Vector2::zero()) << "a tap throws along the hero's facing";
  EXPECT_EQ(Pos(base), kRest);
  EXPECT_EQ(Pos(knob), kRest);
  tw.KeyDown(Engine::KeyCode::D);
  tw.Step();
  EXPECT_EQ(value.Value(), Vector2(1, 0)) << "the keys drive the stick again";
}

TEST_F(JoystickTest, EveryPressRestartsFromZero) {
  Press(kStart);
  Drag(kStart + Vector2(25, 0));
  Release();
  Press({300, 300});
  EXPECT_EQ(value.Value(), Vector2::zero());
  EXPECT_EQ(Pos(knob), Vector2(300, 300));
  // Ten pixels down from the new press point is exactly the radius, giving (0, -1). Measured from
  // the old point (800, 600) the direction would be diagonal.
  Drag({300, 290});
  EXPECT_EQ(value.Value(), Vector2(0, -1));
}

}  // namespace
}  // namespace Pitfray::Testing
