/*
 * Checks the small components that play particle effects, let them follow a target, burst on an
 * event and clear them away when they are done. Effects come from a pooled template or are built
 * by hand, and the world is then stepped until their particles have died. The outcome shows in the
 * particle count, in the pool state or in a Ref that turns empty once its object is destroyed.
 * Components that read their settings on waking or enabling are set up inside a construction
 * scope, or switched off and on afterwards.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "game/pooling/ObjectPooler.h"
#include "game/presentation/ParticleBurstOnEvent.h"
#include "game/presentation/ParticleFollowTarget.h"
#include "game/presentation/ParticlePlayOnEnable.h"
#include "game/presentation/ParticleReturnWhenDone.h"
#include "game/presentation/VFXObject.h"
#include "game/presentation/VFXSystem.h"
#include "platform/engine/Ref.h"
#include "platform/render/ParticleSystem.h"
#include "platform/vars/GameEvent.h"

namespace Pitfray::Testing {
namespace {

using Engine::GameObject;
using Engine::ParticleSystem;
using Engine::Template;
using Engine::Vector3;
using Tintmarch::Helpers::Pooling::ObjectPooler;

// One burst of `count` particles that live `lifetime` seconds.
void Burst(ParticleSystem& p, int count = 8, float lifetime = 0.5f) {
  // Without looping and with a zero emission rate, the single burst at time 0 is the only source
  // of particles, so the effect has a definite end after one lifetime.
  p.main.loop = false;
  p.main.duration = lifetime;
  p.main.startLifetime = lifetime;
  p.main.startSpeed = 1.0f;
  p.main.maxParticles = count;
  p.main.simulationSpace = ParticleSystem::SimulationSpace::World;
  p.emission.rateOverTime = 0.0f;
  p.emission.bursts = {Engine::ParticleBurst(0.0f, count)};
}

// The flag is captured by copy, so the builder does not depend on this call's parameter still
// being there when an instance is made.
Template<VFXObject> PooledBurst(bool destroy = false) {
  return Template<VFXObject>::Make("Burst", [destroy](GameObject& root) {
    root.AddComponent<VFXObject>();
    Burst(root.AddComponent<ParticleSystem>());
    root.AddComponent<ParticleReturnWhenDone>().destroy = destroy;
  });
}

class ParticleHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Pools are static and may hold effects of an earlier test, so they are emptied before this
    // world takes its first step.
    ObjectPooler::Purge();
    tw.Step();
  }
  void TearDown() override { ObjectPooler::Purge(); }
  TestWorld tw;
};

TEST_F(ParticleHelperTest, APooledEffectGoesBackInTheFrameItsLastParticleDies) {
  auto tmpl = PooledBurst();
  VFXObject* vfx = VFXSystem::SpawnVFX(tmpl, {1, 0, 2});
  auto* ps = vfx->GetComponent<ParticleSystem>();
  int frames = 0;
  while (!vfx->inPool() && frames < 120) {
    // Read before the step, so it tells whether the effect still had particles in the frame before
    // it went back. The first pass counts as having some, because the burst need not have been
    // emitted yet.
    const bool hadParticles = ps->particleCount() > 0 || frames == 0;
    tw.Step();
    ++frames;
    // It never goes while a particle is left, nor a frame after the last one went.
    if (vfx->inPool())
      EXPECT_TRUE(hadParticles);
    else
      EXPECT_GT(ps->particleCount(), 0) << frames;
  }
  ASSERT_TRUE(vfx->inPool());
  // 0.5 seconds at sixty frames a second are 30 frames, with one frame of leeway.
  EXPECT_NEAR(frames, 30, 1);  // half a second
  // Handed out again, it plays again and goes back again.
  EXPECT_EQ(VFXSystem::SpawnVFX(tmpl, {0, 0, 0}), vfx);
  tw.Step();
  EXPECT_GT(ps->particleCount(), 0);
  tw.RunFor(0.6);
  EXPECT_TRUE(vfx->inPool());
}

TEST_F(ParticleHelperTest, AnEffectWithoutAPoolOrToldToIsDestroyed) {
  struct Case {
    bool pooled;
    bool destroy;
  };
  // The first case has no pool to go back to; the second has one, but its destroy flag takes
  // precedence. Both must end with the object gone.
  for (Case c : {Case{false, false}, Case{true, true}}) {
    auto tmpl = PooledBurst(c.destroy);
    Engine::Ref<VFXObject> vfx(c.pooled ? VFXSystem::SpawnVFX(tmpl, {})
                                        : &Engine::Instantiate(tmpl, {}, Engine::Quaternion::identity()));
    tw.RunFor(0.6);
    EXPECT_FALSE(vfx) << c.pooled;
  }
}

TEST_F(ParticleHelperTest, ASystemThatHasNotPlayedEndsNothing) {
  Engine::GameObject* made = nullptr;
  ParticleSystem* system = nullptr;
  {
    // Set up before it wakes, as a template would.
    Engine::World::ConstructionScope building(tw.world());
    // Adding the system to an object that is already awake could start it before playOnAwake is
    // cleared, hence the scope.
    made = &tw.Create("Waiting");
    system = &made->AddComponent<ParticleSystem>();
    Burst(*system);
    system->main.playOnAwake = false;
    made->AddComponent<ParticleReturnWhenDone>();
  }
  GameObject& go = *made;
  ParticleSystem& ps = *system;
  Engine::Ref<GameObject> ref(&go);
  // A full second with no particles looks just like a finished effect, yet the object must survive
  // because the system has never played.
  tw.RunFor(1.0);
  ASSERT_TRUE(ref);
  ps.Play();
  tw.RunFor(0.6);
  EXPECT_FALSE(ref);
}

TEST_F(ParticleHelperTest, PlayOnEnableRestartsChildSystemsEachTime) {
  GameObject* root = nullptr;
  ParticleSystem *sparks = nullptr, *offSystem = nullptr;
  {
    Engine::World::ConstructionScope building(tw.world());
    root = &tw.Create("Effect");
    GameObject& child = tw->CreateGameObject("Sparks", &root->transform());
    sparks = &child.AddComponent<ParticleSystem>();
    // The two second lifetime keeps the system playing through the one second wait below, so the
    // later check sees a restart and not a first start.
    Burst(*sparks, 8, 2.0f);
    sparks->main.playOnAwake = false;
    root->AddComponent<ParticlePlayOnEnable>();
    // A child switched off stays off.
    GameObject& off = tw->CreateGameObject("Off", &root->transform());
    offSystem = &off.AddComponent<ParticleSystem>();
    offSystem->main.playOnAwake = false;
    off.SetActive(false);
  }
  ParticleSystem& ps = *sparks;
  tw.Step();
  EXPECT_TRUE(ps.isPlaying());
  tw.RunFor(1.0);
  EXPECT_NEAR(ps.time(), 1.0f, 0.02f);
  // Switching the root off and on enables the component again. A time below 0.05 shows that the
  // system began anew instead of going on from 1.0.
  root->SetActive(false);
  root->SetActive(true);
  tw.Step();
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_LT(ps.time(), 0.05f);
  EXPECT_FALSE(offSystem->isPlaying());
}

TEST_F(ParticleHelperTest, PlayOnEnableWaitsItsDelayWithNothingShown) {
  GameObject& go = tw.Create("Effect");
  auto& ps = go.AddComponent<ParticleSystem>();
  Burst(ps);
  // With this stop action any stop during the wait would destroy the object, which makes a wrong
  // way of holding the effect back visible through the Ref.
  ps.main.stopAction = ParticleSystem::StopAction::Destroy;
  auto& play = go.AddComponent<ParticlePlayOnEnable>();
  play.delay = 0.5f;
  // The component was added to an active object before its delay was set, so it has to be enabled
  // again for the delay to count.
  go.SetActive(false);
  go.SetActive(true);
  Engine::Ref<GameObject> ref(&go);
  tw.RunFor(0.45);
  ASSERT_TRUE(ref) << "waiting must not run the stop action";
  EXPECT_EQ(ps.particleCount(), 0);
  // 0.45 + 0.1 seconds go just past the delay of 0.5, and well short of the burst's own end.
  tw.RunFor(0.1);
  EXPECT_GT(ps.particleCount(), 0);
}

TEST_F(ParticleHelperTest, AFollowerKeepsToItsTargetAndStopsWhereTheTargetWent) {
  GameObject& target = tw.Create("Barrel");
  GameObject& fx = tw.Create("Fuse");
  auto& ps = fx.AddComponent<ParticleSystem>();
  ps.main.loop = true;
  ps.emission.rateOverTime = 30.0f;
  ps.main.startLifetime = 0.3f;
  fx.AddComponent<ParticleReturnWhenDone>();
  auto& follow = fx.AddComponent<ParticleFollowTarget>();
  // SetTarget places the follower at once, without waiting for a frame: the target at the origin
  // plus the offset gives (0, 1, 0).
  follow.SetTarget(&target, {0, 1, 0});
  EXPECT_EQ(fx.transform().position(), Vector3(0, 1, 0));
  target.transform().SetPosition({3, 0, -2});
  tw.Step();
  EXPECT_EQ(fx.transform().position(), Vector3(3, 1, -2));
  Engine::Ref<GameObject> ref(&fx);
  Engine::Destroy(target);
  // Losing the target stops emission but leaves the object where it is, so particles already out
  // can finish.
  tw.Step();
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_EQ(fx.transform().position(), Vector3(3, 1, -2));
  // The last particles live at most 0.3 seconds, after which ParticleReturnWhenDone destroys the
  // object, as it has no pool.
  tw.RunFor(0.4);
  EXPECT_FALSE(ref);
}

TEST_F(ParticleHelperTest, ABurstComesWithEveryRaiseWhileEnabled) {
  Engine::GameEvent hit;
  GameObject& go = tw.Create("Sparks");
  auto& ps = go.AddComponent<ParticleSystem>();
  Burst(ps, 40, 1.0f);
  ps.main.playOnAwake = false;
  auto& burst = go.AddComponent<ParticleBurstOnEvent>();
  burst.count = 12;
  burst.burstEvent = &hit;
  // The event was assigned after the component was already enabled, so switching off and on lets
  // it subscribe.
  go.SetActive(false);
  go.SetActive(true);
  hit.Raise();
  EXPECT_EQ(ps.particleCount(), 12);
  hit.Raise();
  // No frame passes between the raises, so no particle dies and the bursts add up: 12 + 12 = 24,
  // below the limit of 40.
  EXPECT_EQ(ps.particleCount(), 24);
  burst.SetEnabled(false);
  hit.Raise();
  EXPECT_EQ(ps.particleCount(), 24);
}

}  // namespace
}  // namespace Pitfray::Testing
