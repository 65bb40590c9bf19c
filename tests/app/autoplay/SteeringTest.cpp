/*
 * Feeds Steering fixed positions and checks the intent it returns: the straight way, the stop
 * within reach, and the side step of a blocked player. Steering remembers earlier calls, so the
 * tests call Reset before the first WalkTo.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/autoplay/Hazards.h"
#include "app/autoplay/Steering.h"

namespace Pitfray::Testing {
namespace {

using Engine::Vector3;
using Kind = PointerIntent::Kind;

constexpr float kFrame = 1.0f / 60.0f;

TEST(Steering, WalksStraightAtTheTargetAndStandsStillWithinReach) {
  Steering steering;
  Hazards none;
  steering.Reset({});
  // The flat distance is 5 (3 across, 4 along), which gives 3/5 = 0.6 and 4/5 = 0.8.
  PointerIntent go = steering.WalkTo({0, 0, 0}, {3, 5, 4}, 0.5f, none, true, kFrame);
  ASSERT_EQ(go.kind, Kind::Steer);
  EXPECT_NEAR(go.direction.x, 0.6f, 1e-5f) << "heights do not count";
  EXPECT_NEAR(go.direction.z, 0.8f, 1e-5f);
  // Only 0.4 is left to go, inside the reach of 0.5, so the joystick is let go.
  EXPECT_EQ(steering.WalkTo({3, 0, 3.6f}, {3, 0, 4}, 0.5f, none, true, kFrame).kind, Kind::Release);
}

TEST(Steering, APlayerThatDoesNotMoveWhileTheJoystickIsHeldSideStepsForAWhile) {
  for (bool held : {false, true}) {
    Steering steering;
    Hazards none;
    steering.Reset({});
    PointerIntent step;
    // 30 frames of 1/60 second from the same position make half a second without progress; only
    // the last intent is checked.
    for (int i = 0; i < 30; ++i) step = steering.WalkTo({0, 0, 0}, {0, 0, 10}, 0.5f, none, held, kFrame);
    ASSERT_EQ(step.kind, Kind::Steer);
    if (held) {
      EXPECT_GT(std::abs(step.direction.x), 0.9f) << "blocked for half a second: sideways";
      EXPECT_GT(step.direction.z, 0.0f) << "still a little toward the target";
    } else {
      EXPECT_NEAR(step.direction.z, 1.0f, 1e-5f) << "not dragging: not blocked either";
    }
  }
}

}  // namespace
}  // namespace Pitfray::Testing
