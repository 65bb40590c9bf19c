/*
 * Checks that TimeSystem's static clock follows the engine's scaled frame time, at 60 frames a
 * second. ClockTicker advances the clock once per Update, and SetUp restarts it because static
 * values carry over from one test to the next.
 */
#include "game/shared/TimeSystem.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/engine/Component.h"
#include "platform/engine/Time.h"

namespace Pitfray {
namespace {

class ClockTicker : public Engine::Component {
 protected:
  void Update() override { TimeSystem::Advance(); }
};

class TimeSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tw.Create("Clock").AddComponent<ClockTicker>();
    TimeSystem::Restart();
  }
  Testing::TestWorld tw;
};

TEST_F(TimeSystemTest, RestartTakesThePhysicsStepAndStartsFromZero) {
  tw.Step(30);
  ASSERT_GT(TimeSystem::CurrentTime, 0.0f);
  TimeSystem::Restart();
  EXPECT_EQ(TimeSystem::CurrentTime, 0.0f);
  EXPECT_FLOAT_EQ(TimeSystem::FixedDeltaTime, 0.02f);
}

TEST_F(TimeSystemTest, CurrentTimeIsTheExactSumOfFrameDeltas) {
  tw.Step(15);
  EXPECT_EQ(TimeSystem::CurrentTime, 0.25f);
  EXPECT_FLOAT_EQ(TimeSystem::DeltaTime, 1.0f / 60.0f);
  // 15 + 3585 = 3600 frames, which must come to exactly 60 s.
  tw.Step(3585);  // a minute of frames: a running float sum would be off by now
  EXPECT_EQ(TimeSystem::CurrentTime, 60.0f);
}

TEST_F(TimeSystemTest, FollowsTheScaledFrameDelta) {
  Engine::Time::SetTimeScale(0.5f);
  tw.Step(60);
  // Half speed turns 1/60 into 1/120, and 60 such frames add up to 0.5 s.
  EXPECT_FLOAT_EQ(TimeSystem::DeltaTime, 1.0f / 120.0f);
  EXPECT_EQ(TimeSystem::CurrentTime, 0.5f);
  Engine::Time::SetTimeScale(0.0f);
  tw.Step();
  EXPECT_EQ(TimeSystem::DeltaTime, 0.0f);
  EXPECT_EQ(TimeSystem::CurrentTime, 0.5f);
  Engine::Time::SetTimeScale(1.0f);
}

TEST_F(TimeSystemTest, AWrittenTimeBecomesTheBase) {
  tw.Step(6);
  // The written value replaces the 0.1 s counted so far; 60 more frames lead to 10 + 1 = 11.
  TimeSystem::CurrentTime = 10.0f;
  tw.Step(60);
  EXPECT_FLOAT_EQ(TimeSystem::CurrentTime, 11.0f);
}

}  // namespace
}  // namespace Pitfray
