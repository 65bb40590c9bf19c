/*
 * Checks that a particle system simulates frames without heap allocations once its buffers are big
 * enough.
 */
#include <gtest/gtest.h>

#include "CountingAllocator.h"
#include "TestWorld.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace {

using namespace Engine;

TEST(ParticleAllocation, ASystemAtCapacityAllocatesNothingPerFrame) {
  Pitfray::Testing::TestWorld tw;
  GameObject& go = tw.Create("Fire");
  go.SetActive(false);
  auto& ps = go.AddComponent<ParticleSystem>();
  ps.main.maxParticles = 500;
  ps.main.startLifetime = ParticleRange(0.5f, 2.0f);
  ps.main.gravityModifier = 0.5f;
  ps.emission.rateOverTime = 400.0f;
  ps.emission.bursts = {ParticleBurst(0.0f, 50, 80, 0, 0.3f)};
  ps.sizeOverLifetime = {true, 1.0f, 0.2f};
  ps.colorOverLifetime = {true, Color::white(), Color::clear()};
  go.SetActive(true);
  // The warm-up runs before counting begins, so the growth of buffers on the first frames is left
  // out.
  for (int i = 0; i < 120; ++i) ps.Simulate(Clock::kHeadlessFrameUnits);
  ASSERT_GT(ps.particleCount(), 300);

  Pitfray::Testing::CountAllocations counter;
  long before = counter.count();
  // Raising the limit from 500 to 600 forces one known allocation in Emit, which shows that the
  // counter works before a zero is expected of it. The frames simulated after it must live within
  // that reserve.
  ps.main.maxParticles = 600;
  ps.Play();   // already playing: nothing happens, and nothing is reserved
  ps.Emit(1);  // a bigger capacity is reserved here, once
  ASSERT_EQ(counter.count() - before, 1) << "the counter sees allocations";
  before = counter.count();
  for (int i = 0; i < 600; ++i) ps.Simulate(Clock::kHeadlessFrameUnits);
  EXPECT_EQ(counter.count() - before, 0);
}

}  // namespace
