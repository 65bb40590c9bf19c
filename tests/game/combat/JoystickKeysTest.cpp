/*
 * Drives a real JoystickSystem from the keyboard and checks the direction it writes and the down
 * and up events it raises. The fixture wires two events and a shared value into the component,
 * counts the downs, and records the value as it stands while an up event is being raised. Tests
 * change key or pointer state, step the world, and then compare.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestWorld.h"
#include "game/combat/JoystickSystem.h"
#include "platform/engine/Input.h"
#include "platform/vars/GameEvent.h"
#include "platform/vars/Variable.h"

namespace Pitfray::Testing {
namespace {

using Engine::KeyCode;
using Engine::Vector2;

struct JoystickKeysTest : ::testing::Test {
  TestWorld tw;
  Engine::GameEvent down, up;
  Engine::Variable<Vector2> value;
  JoystickSystem& joystick = tw.Create("Joystick").AddComponent<JoystickSystem>();
  std::vector<Vector2> upValues;
  int downs = 0;
  // Declared last, so they are destroyed first, before the events and the vector their callbacks
  // use.
  Engine::Subscription a, b;

  JoystickKeysTest() {
    joystick.joystickDownEvent = &down;
    joystick.joystickUpEvent = &up;
    joystick.joystickValues = &value;
    a = down.AddListener([this] { ++downs; });
    b = up.AddListener([this] { upValues.push_back(value.Value()); });
    tw.Step();
  }
};

TEST_F(JoystickKeysTest, KeysDriveTheValueAtFullLengthAndTheirReleaseThrowsAlongIt) {
  tw.KeyDown(KeyCode::W);
  tw.KeyDown(KeyCode::RightArrow);
  tw.Step();
  EXPECT_EQ(downs, 1);
  EXPECT_NEAR(value.Value().magnitude(), 1.0f, 1e-6f);
  // Two perpendicular keys give about (0.707, 0.707), not (1, 1), so a diagonal is no longer than
  // a straight direction.
  EXPECT_NEAR(value.Value().x, value.Value().y, 1e-6f);
  tw.KeyUp(KeyCode::W);
  tw.Step();
  EXPECT_EQ(value.Value(), Vector2(1, 0));
  EXPECT_TRUE(upValues.empty()) << "a key still held keeps the stick down";
  tw.KeyUp(KeyCode::RightArrow);
  tw.Step();
  ASSERT_EQ(upValues.size(), 1u);
  EXPECT_EQ(upValues[0], Vector2(1, 0)) << "the release sees the direction held";
  EXPECT_EQ(value.Value(), Vector2::zero());
  EXPECT_EQ(downs, 1);
}

TEST_F(JoystickKeysTest, OpposingKeysCancelAndThePointerTakesOver) {
  tw.KeyDown(KeyCode::A);
  tw.KeyDown(KeyCode::D);
  tw.Step();
  EXPECT_EQ(value.Value(), Vector2::zero());
  EXPECT_EQ(downs, 0);
  tw.KeyUp(KeyCode::D);
  tw.Step();
  EXPECT_EQ(value.Value(), Vector2(-1, 0));
  tw.PointerDown({500, 500});
  tw.Step();
  EXPECT_TRUE(joystick.isDown());
  EXPECT_FALSE(joystick.isKeyboardDriven());
  tw.PointerUp();
  tw.Step();
  // A was still held when the pointer took over, yet that switch raised no up event; the single
  // entry comes from lifting the pointer.
  EXPECT_EQ(upValues.size(), 1u) << "only the pointer's release throws";
}

TEST_F(JoystickKeysTest, KeysLetGoWhileDisabledLeaveNothingHeld) {
  tw.KeyDown(KeyCode::W);
  tw.Step();
  ASSERT_EQ(value.Value(), Vector2(0, 1));
  joystick.SetEnabled(false);
  tw.KeyUp(KeyCode::W);
  tw.Step();
  joystick.SetEnabled(true);
  tw.Step();
  EXPECT_EQ(value.Value(), Vector2::zero());
  EXPECT_FALSE(joystick.isKeyboardDriven());
  EXPECT_TRUE(upValues.empty());
  // A key still held across the pause takes the stick again.
  tw.KeyDown(KeyCode::D);
  tw.Step();
  joystick.SetEnabled(false);
  joystick.SetEnabled(true);
  tw.Step();
  EXPECT_EQ(value.Value(), Vector2(1, 0));
  // One down for W, one for D, and one more when the still-held D is picked up again after
  // re-enabling.
  EXPECT_EQ(downs, 3);
}

}  // namespace
}  // namespace Pitfray::Testing
