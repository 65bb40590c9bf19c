/*
 * Runs particle systems in a headless world and checks how many particles live after a given
 * number of frames, and in what state the system is. Make builds each system on an inactive
 * object, applies the test's settings and then activates it, which starts it unless playOnAwake is
 * off. Time then passes through Step and RunFor at 60 frames a second, and a particle born in one
 * frame starts to age in the next. Emit adds particles directly, without a frame. The determinism
 * test builds worlds of its own, because it needs to choose their seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TestWorld.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/render/ParticleSimulator.h"
#include "platform/render/ParticleSystem.h"

using namespace Engine;
using Pitfray::Testing::TestWorld;

namespace {

// Particle systems are configured before their object wakes, as a template recipe does.
class ParticleTest : public ::testing::Test {
 protected:
  ParticleSystem& Make(const std::function<void(ParticleSystem&)>& configure,
                       const std::string& name = "Effect") {
    GameObject& go = tw.Create(name);
    go.SetActive(false);
    auto& ps = go.AddComponent<ParticleSystem>();
    // These defaults come before configure so that a test can override them. Without steady
    // emission only the test's own bursts count, and 100 seconds outlasts the test runs, so
    // particles die only where a test shortens their lives.
    ps.emission.rateOverTime = 0.0f;
    ps.main.startLifetime = 100.0f;
    configure(ps);
    go.SetActive(true);
    return ps;
  }
  // Particle count after each of `frames` frames.
  std::vector<int> Counts(ParticleSystem& ps, int frames) {
    std::vector<int> counts;
    for (int i = 0; i < frames; ++i) {
      tw.Step();
      counts.push_back(ps.particleCount());
    }
    return counts;
  }
  TestWorld tw;
};

// A burst at t seconds fires in the frame whose interval [k/60, (k+1)/60) holds t: frame floor(60 t) + 1.
TEST_F(ParticleTest, BurstsFireInTheFrameThatReachesTheirTime) {
  auto& ps = Make([](ParticleSystem& p) {
    p.main.duration = 2.0f;
    p.main.loop = false;
    // The last burst gives one particle three times, 0.25 s apart: at 1.0, 1.25 and 1.5 s, so in
    // frames 61, 76 and 91. The total is 3 + 2 + 3 = 8.
    p.emission.bursts = {ParticleBurst(0.0f, 3), ParticleBurst(0.5f, 2), ParticleBurst(1.0f, 1, 1, 3, 0.25f)};
  });
  std::vector<int> counts = Counts(ps, 120);
  // Frames are numbered from 1, but the count after frame 1 is at index 0.
  auto countAfterFrame = [&](int frame) { return counts[static_cast<size_t>(frame - 1)]; };
  EXPECT_EQ(countAfterFrame(1), 3);
  EXPECT_EQ(countAfterFrame(30), 3);
  EXPECT_EQ(countAfterFrame(31), 5);
  EXPECT_EQ(countAfterFrame(60), 5);
  EXPECT_EQ(countAfterFrame(61), 6);
  EXPECT_EQ(countAfterFrame(75), 6);
  EXPECT_EQ(countAfterFrame(76), 7);
  EXPECT_EQ(countAfterFrame(91), 8);
  EXPECT_EQ(countAfterFrame(120), 8) << "three repetitions only";
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying()) << "a finished cycle plays while its particles live";
}

TEST_F(ParticleTest, LoopingSystemsRepeatTheirBurstsEveryCycle) {
  auto& ps = Make([](ParticleSystem& p) {
    p.main.duration = 1.0f;
    p.emission.bursts = {ParticleBurst(0.5f, 1)};
  });
  tw.RunFor(3.0);
  // The bursts came at 0.5, 1.5 and 2.5 s, and the long default lifetime keeps all three
  // particles.
  EXPECT_EQ(ps.particleCount(), 3);
  EXPECT_TRUE(ps.isEmitting());
  EXPECT_NEAR(ps.time(), 0.0f, 1e-6f) << "three whole cycles";
}

TEST_F(ParticleTest, RateOverTimeEmitsItsCountPerSecond) {
  auto& ps = Make([](ParticleSystem& p) {
    p.main.duration = 2.0f;
    p.main.loop = false;
    p.emission.rateOverTime = 10.0f;
  });
  tw.RunFor(1.0);
  EXPECT_EQ(ps.particleCount(), 10);
  tw.RunFor(2.0);
  // Three seconds have run, but the cycle lasts two: 2 * 10 = 20.
  EXPECT_EQ(ps.particleCount(), 20) << "emission ends with the cycle";
}

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLifetime) {
  auto& ps = Make([](ParticleSystem& p) {
    p.main.startLifetime = 0.5f;
    p.main.loop = false;
    p.main.duration = 0.1f;
    p.emission.bursts = {ParticleBurst(0.0f, 5)};
    p.sizeOverLifetime = {true, 1.0f, 0.0f};
    p.colorOverLifetime = {true, Color::white(), Color(1, 1, 1, 0)};
  });
  tw.Step();
  ASSERT_EQ(ps.particleCount(), 5);
  tw.Step(14);  // 14 frames old: 14/30 of its life
  // Half a second is 30 frames, and size and alpha fall in a straight line from 1 to 0, so both
  // are about 0.533 here.
  EXPECT_NEAR(ps.particles()[0].size, 1.0f - 14.0f / 30, 1e-4f);
  EXPECT_NEAR(ps.particles()[0].color.a, 1.0f - 14.0f / 30, 1e-4f);
  tw.Step(15);  // 29 frames
  EXPECT_EQ(ps.particleCount(), 5);
  EXPECT_TRUE(ps.isPlaying());
  tw.Step();  // 30 frames = 0.5 s
  EXPECT_EQ(ps.particleCount(), 0);
  // The 0.1 s cycle ended long ago and does not loop, so the death of the last particle is what
  // stops the system.
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_TRUE(ps.isStopped());
}

// A particle that dies before those emitted after it leaves them moved down whole, in their
// order, and still moving.
TEST_F(ParticleTest, TheShortLivedGoAndTheOthersCloseUpInOrder) {
  auto& ps = Make([](ParticleSystem& p) {
    p.main.startLifetime = ParticleRange(0.1f, 1.0f);
    p.main.loop = false;
    p.main.duration = 0.1f;
    p.emission.bursts = {ParticleBurst(0.0f, 20)};
  });
  tw.Step();
  // This has to be a copy: the frames below change the system's own list, and the survivors are
  // compared with the state at birth.
  const std::vector<Particle> born = ps.particles();
  ASSERT_EQ(born.size(), 20u);
  // Thirty frames are 0.5 s, inside the lifetime range of 0.1 to 1.0 s, so that some of the 20 die
  // and some stay, as the asserts below require.
  tw.Step(30);
  const std::vector<Particle>& alive = ps.particles();
  ASSERT_GT(alive.size(), 0u);
  ASSERT_LT(alive.size(), born.size());
  size_t next = 0;  // where in the born the search for the next survivor goes on
  float shortestAlive = 1e9f;
  // The randomSeed tells particles apart. The search through the born never goes back, so a
  // survivor that had changed places would not be found and would run it off the end.
  for (const Particle& p : alive) {
    while (next < born.size() && born[next].randomSeed != p.randomSeed) ++next;
    ASSERT_LT(next, born.size()) << "a survivor out of order or never born";
    EXPECT_EQ(p.startLifetime, born[next].startLifetime);
    EXPECT_NE(p.position, born[next].position);
    shortestAlive = std::min(shortestAlive, p.startLifetime);
    ++next;
  }
  // Everything gone lived shorter than everything left.
  for (const Particle& b : born) {
    bool left = false;
    for (const Particle& p : alive) left |= p.randomSeed == b.randomSeed;
    if (!left) EXPECT_LT(b.startLifetime, shortestAlive);
  }
}

TEST_F(ParticleTest, CapacityLimitsTheParticlesAlive) {
  auto& ps = Make([](ParticleSystem& p) {
    p.main.maxParticles = 10;
    p.emission.bursts = {ParticleBurst(0.0f, 50)};
  });
  tw.Step();
  EXPECT_EQ(ps.particleCount(), 10);
  // The limit holds for both ways in: the burst of 50 was cut to 10, and a direct Emit on a full
  // system adds nothing.
  ps.Emit(5);
  EXPECT_EQ(ps.particleCount(), 10);
}

TEST_F(ParticleTest, StartDelayPostponesTheCycle) {
  auto& ps = Make([](ParticleSystem& p) {
    p.main.startDelay = 0.5f;
    p.emission.bursts = {ParticleBurst(0.0f, 1)};
  });
  // The delay takes 30 frames, so a burst at time 0 of the cycle fires in frame 31, which is index
  // 30.
  std::vector<int> counts = Counts(ps, 31);
  EXPECT_EQ(counts[29], 0);
  EXPECT_EQ(counts[30], 1);
}

TEST_F(ParticleTest, StopEndsEmissionAndTheStopActionWaitsForTheLastParticle) {
  int stopped = 0;
  auto& ps = Make([&](ParticleSystem& p) {
    p.main.startLifetime = 0.5f;
    p.emission.rateOverTime = 60.0f;
    p.main.stopAction = ParticleSystem::StopAction::Callback;
    p.onStopped = [&] { ++stopped; };
  });
  tw.RunFor(0.5);
  // One particle is born per frame and lives 30 frames, so after 30 frames none has died yet.
  // After 15 more without emission, those born in the first 15 frames are gone and 15 are left.
  EXPECT_EQ(ps.particleCount(), 30);
  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.IsAlive());
  tw.RunFor(0.25);
  EXPECT_EQ(ps.particleCount(), 15) << "the living particles go on";
  EXPECT_EQ(stopped, 0);
  tw.RunFor(0.25);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_EQ(stopped, 1);
  // Another second with no particles left must not call the callback again.
  tw.RunFor(1.0);
  EXPECT_EQ(stopped, 1);

  ps.Play();
  tw.RunFor(0.5);
  ps.Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps.particleCount(), 0);
  // Clearing leaves no particle to wait for, so the second call is due by the end of this frame.
  tw.Step();
  EXPECT_EQ(stopped, 2);
}

TEST_F(ParticleTest, StopActionsDisableOrDestroyTheObject) {
  auto oneShot = [](ParticleSystem::StopAction action) {
    // The action is captured by value, since the parameter is gone by the time Make calls the
    // returned function.
    return [action](ParticleSystem& p) {
      p.main.loop = false;
      p.main.duration = 0.1f;
      p.main.startLifetime = 0.2f;
      p.emission.bursts = {ParticleBurst(0.0f, 1)};
      p.main.stopAction = action;
    };
  };
  auto& disabled = Make(oneShot(ParticleSystem::StopAction::Disable), "Disabled");
  // A Ref reads false once its object is destroyed, so it can still be asked after the Destroy
  // action, when a plain reference would dangle.
  Ref<GameObject> destroyed = &Make(oneShot(ParticleSystem::StopAction::Destroy), "Destroyed").gameObject();
  // These are 12 frames. The particle is born in the first and lives 12 more, so it dies in frame
  // 13, and until then neither stop action may run.
  tw.RunFor(0.2);
  EXPECT_TRUE(disabled.gameObject().activeSelf());
  ASSERT_TRUE(destroyed);
  tw.Step();
  EXPECT_FALSE(disabled.gameObject().activeSelf());
  EXPECT_FALSE(destroyed);

  // Pooled effects: activating again plays again.
  disabled.gameObject().SetActive(true);
  EXPECT_TRUE(disabled.isPlaying());
  tw.Step();
  EXPECT_EQ(disabled.particleCount(), 1);
}

TEST_F(ParticleTest, PauseFreezesAndPlayResumes) {
  auto& ps = Make([](ParticleSystem& p) {
    p.main.startLifetime = 0.5f;
    p.emission.bursts = {ParticleBurst(0.0f, 2)};
  });
  tw.Step(15);  // born in the first frame: 14 frames into their 30
  ps.Pause();
  EXPECT_TRUE(ps.isPaused());
  EXPECT_FALSE(ps.isPlaying());
  tw.RunFor(1.0);
  EXPECT_EQ(ps.particleCount(), 2);
  ps.Play();
  EXPECT_TRUE(ps.isPlaying());
  // The paused second added no age: 14 + 15 = 29 frames, one short of the end, which the next step
  // reaches.
  tw.Step(15);
  EXPECT_EQ(ps.particleCount(), 2);
  tw.Step();
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleTest, AHitPauseHoldsParticlesButNotThoseOnUnscaledTime) {
  auto make = [&](bool unscaled) -> ParticleSystem& {
    return Make([unscaled](ParticleSystem& p) {
      p.main.startLifetime = 0.5f;
      p.main.useUnscaledTime = unscaled;
      p.emission.bursts = {ParticleBurst(0.0f, 1)};
    });
  };
  ParticleSystem& held = make(false);
  ParticleSystem& unscaled = make(true);
  tw.Step(28);  // 27 frames into their 30
  // At 60 frames a second, 0.05 s holds three frames. The unscaled particle goes from 27 to 30 and
  // dies, while the held one stays at 27 and needs three more frames afterwards.
  tw->FreezePresentation(0.05);
  tw.Step(3);
  EXPECT_EQ(held.particleCount(), 1);
  EXPECT_EQ(unscaled.particleCount(), 0);
  tw.Step(3);
  EXPECT_EQ(held.particleCount(), 0);
}

TEST_F(ParticleTest, EmitWorksWithoutPlayingAndChildrenFollowTheirParent) {
  auto& parent = Make([](ParticleSystem& p) { p.main.playOnAwake = false; });
  GameObject& childGo = tw->CreateGameObject("Sparks", &parent.transform());
  childGo.SetActive(false);
  auto& child = childGo.AddComponent<ParticleSystem>();
  child.main.playOnAwake = false;
  child.emission.rateOverTime = 0.0f;
  child.emission.bursts = {ParticleBurst(0.0f, 4)};
  childGo.SetActive(true);

  // Emit neither starts the system nor reaches the child, whereas Play and Stop on the parent
  // below carry over to it.
  parent.Emit(3);
  tw.Step();
  EXPECT_EQ(parent.particleCount(), 3);
  EXPECT_FALSE(parent.isPlaying());
  EXPECT_EQ(child.particleCount(), 0);

  parent.Play();
  EXPECT_TRUE(child.isPlaying());
  tw.Step();
  EXPECT_EQ(child.particleCount(), 4);
  parent.Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(child.isPlaying());
  EXPECT_EQ(child.particleCount(), 0);
  EXPECT_FALSE(parent.IsAlive());
}

TEST_F(ParticleTest, ShapesBoundWhereParticlesStartAndWhereTheyGo) {
  using Shape = ParticleSystem::ShapeType;
  struct Case {
    Shape shape;
    float maxRadius, maxAngle;  // from the origin; from +z, degrees
    bool frontHalf;
  };
  // The limits follow from a radius of 2 and an angle of 30: a cone keeps to its angle, a
  // hemisphere to 90 degrees, a sphere allows any direction, and a point emits from the origin
  // straight along +z.
  for (Case c : {Case{Shape::Cone, 2.0f, 30.0f, true}, Case{Shape::Sphere, 2.0f, 180.0f, false},
                 Case{Shape::Hemisphere, 2.0f, 90.0f, true}, Case{Shape::Point, 0.0f, 0.0f, true}}) {
    auto& ps = Make([&](ParticleSystem& p) {
      p.shape.shapeType = c.shape;
      p.shape.radius = 2.0f;
      p.shape.angle = 30.0f;
      p.main.startSpeed = 1.0f;
      p.emission.bursts = {ParticleBurst(0.0f, 200)};
    });
    // No frame is run, so the positions are still those of birth and the configured burst has not
    // fired.
    ps.Emit(200);
    for (const Particle& p : ps.particles()) {
      EXPECT_LE(p.position.magnitude(), c.maxRadius + 1e-4f);
      EXPECT_LE(Vector3::Angle(Vector3::forward(), p.velocity), c.maxAngle + 0.01f);
      if (c.frontHalf) {
        EXPECT_GE(p.position.z, 0.0f);
      }
    }
    Destroy(ps.gameObject());
  }
}

TEST_F(ParticleTest, WorldSpaceParticlesStayWhereTheyWereEmitted) {
  auto make = [&](ParticleSystem::SimulationSpace space) -> ParticleSystem& {
    return Make([space](ParticleSystem& p) {
      p.main.simulationSpace = space;
      // With no speed and no shape the particle starts at the object's origin and stays there, so
      // any later change of place comes from moving the object.
      p.main.startSpeed = 0.0f;
      p.shape.enabled = false;
      p.emission.bursts = {ParticleBurst(0.0f, 1)};
    });
  };
  auto& world = make(ParticleSystem::SimulationSpace::World);
  auto& local = make(ParticleSystem::SimulationSpace::Local);
  tw.Step();
  world.transform().SetPosition({5, 0, 0});
  local.transform().SetPosition({5, 0, 0});
  tw.Step();
  EXPECT_EQ(world.WorldPosition(world.particles()[0]), Vector3::zero());
  EXPECT_EQ(local.WorldPosition(local.particles()[0]), Vector3(5, 0, 0));
}

TEST_F(ParticleTest, SimulationIsDeterministicAndLeavesTheGameRandomStreamAlone) {
  auto run = [](uint64_t seed) {
    TestWorld w(seed);
    GameObject& go = w.Create("Effect");
    go.SetActive(false);
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.main.startSpeed = ParticleRange(1.0f, 4.0f);
    ps.main.startSize = ParticleRange(0.5f, 1.5f);
    ps.main.gravityModifier = 1.0f;
    ps.main.simulationSpace = ParticleSystem::SimulationSpace::World;
    ps.shape.shapeType = ParticleSystem::ShapeType::Sphere;
    go.SetActive(true);
    float before = Random::value();
    // Restarts the stream from the seed the world was made with, so the value drawn after the run
    // matches the one drawn before it only if the simulation took none in between.
    Random::InitState(seed);
    w.RunFor(1.0);
    float after = Random::value();
    std::vector<float> xs;
    // Adding position and size puts the effects of the random start values into one number, which
    // the two runs must match exactly, without a tolerance.
    for (auto& p : ps.particles()) xs.push_back(p.position.x + p.size);
    return std::make_pair(xs, before == after);
  };
  auto a = run(7), b = run(7);
  // The run sets no emission rate, so this also fixes the default at ten particles a second.
  ASSERT_EQ(a.first.size(), 10u);
  EXPECT_EQ(a.first, b.first);
  EXPECT_TRUE(a.second) << "particles drew from the game's generator";
}

}  // namespace
