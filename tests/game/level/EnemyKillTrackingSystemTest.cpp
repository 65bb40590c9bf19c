/*
 * Checks that the tracker zeroes its counter in the first frame and then adds up deaths across
 * waves, while the wave system's own count covers just the current wave.
 */
#include <gtest/gtest.h>

#include "WaveFixture.h"
#include "game/level/EnemyKillTrackingSystem.h"

namespace Pitfray::Testing {
namespace {

class EnemyKillTrackingSystemTest : public WaveFixture {};

TEST_F(EnemyKillTrackingSystemTest, CountsTheWholeLevelAndADeathBeforeTheNextFrameCountsTwice) {
  Engine::Variable<int> enemyKilled{9};
  Build({{0.5f, {{0, 0.1f, 0.1f, {{"Grunt", 1}}}}}, {0.5f, {{0, 0.1f, 0.1f, {{"Grunt", 2}}}}}});
  auto& tracker = tw.Create("Tracker").AddComponent<EnemyKillTrackingSystem>();
  tracker.enemyKilled = &enemyKilled;
  tracker.enemyDeathEvent = &death;
  tw.Step();
  EXPECT_EQ(enemyKilled.Value(), 0);
  RunToWaveStart();
  tw.Step();
  Kill();  // dies between two frames of the wave system
  EXPECT_EQ(enemyKilled.Value(), 1);
  EXPECT_EQ(ends.frames.size(), 1u);
  RunToWaveStart();
  Kill(2);
  EXPECT_EQ(enemyKilled.Value(), 3);
  EXPECT_EQ(killed.Value(), 2);

  // Destroying the tracker's object ends its listening without waiting for a frame: the next death
  // leaves the count at 3.
  Engine::Destroy(tracker.gameObject());
  Kill();
  EXPECT_EQ(enemyKilled.Value(), 3);
}

}  // namespace
}  // namespace Pitfray::Testing
