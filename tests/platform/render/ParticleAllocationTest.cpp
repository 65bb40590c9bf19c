#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "TestWorld.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"

// Counts every allocation of this test program, so a test can show a path allocates nothing.
namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
long AllocationCount() {
  return g_allocations.load();
}

void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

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
  for (int i = 0; i < 120; ++i) ps.Simulate(Clock::kHeadlessFrameUnits);
  ASSERT_GT(ps.particleCount(), 300);

  long before = g_allocations.load();
  ps.main.maxParticles = 600;
  ps.Play();   // already playing: nothing happens, and nothing is reserved
  ps.Emit(1);  // a bigger capacity is reserved here, once
  ASSERT_EQ(g_allocations.load() - before, 1) << "the counter sees allocations";
  before = g_allocations.load();
  for (int i = 0; i < 600; ++i) ps.Simulate(Clock::kHeadlessFrameUnits);
  EXPECT_EQ(g_allocations.load() - before, 0);
}

}  // namespace
