// A crowd of N circles chasing one point inside four walls (bench/CrowdArena.h), stepped once
// per iteration: straight against Box2D (BM_Box2DCrowdStep), then through the engine with a bare
// chaser component setting the velocity in FixedUpdate (BM_PhysicsWorldStepBare: rigid bodies,
// sphere colliders and the physics module with its transform sync, write-back, trigger search
// and contact delivery), and moved the way the game moves its bodies (BM_PhysicsWorldStep: each
// object's MovementComponent writes the velocity every physics step and fades its external
// force every frame). All three are timed in the resting state the crowd reaches.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <vector>

#include "bench/CrowdArena.h"
#include "bench/Pairs.h"
#include "game/combat/MovementComponent.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace CrowdArena;

b2Vec2 ToB2(Engine::Vector2 v) {
  return {v.x, v.y};
}

// ---------------------------------------------------------------------------------------------

struct RawCrowd {
  explicit RawCrowd(int n) : world(b2Vec2(0, 0)), target(ToB2(Target(n))) {
    world.SetAllowSleeping(false);
    // The walls as the engine builds them: a body each, the skin inside the faces.
    float h = HalfSide(n);
    for (int side = 0; side < 4; ++side) {
      b2BodyDef wallDef;
      wallDef.position = side < 2 ? b2Vec2(side == 0 ? -h : h, 0) : b2Vec2(0, side == 2 ? -h : h);
      b2Body* wall = world.CreateBody(&wallDef);
      b2PolygonShape box;
      float skin = b2_polygonRadius;
      if (side < 2)
        box.SetAsBox(0.5f - skin, h + 0.5f - skin);
      else
        box.SetAsBox(h + 0.5f - skin, 0.5f - skin);
      box.m_radius = skin;
      wall->CreateFixture(&box, 0);
    }
    b2CircleShape circle;
    circle.m_radius = kRadius;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = 1;
    fd.friction = 0.6f;
    for (int i = 0; i < n; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = ToB2(Start(i, n));
      def.allowSleep = false;
      def.angularDamping = 0.05f;
      b2Body* body = world.CreateBody(&def);
      body->CreateFixture(&fd);
      bodies.push_back(body);
    }
  }
  void Step() {
    for (b2Body* body : bodies) {
      b2Vec2 d = target - body->GetPosition();
      float len = d.Length();
      body->SetLinearVelocity(len > 1e-5f ? (kSpeed / len) * d : b2Vec2(0, 0));
    }
    world.Step(kStep, Engine::Physics::kVelocityIterations, Engine::Physics::kPositionIterations);
  }
  b2World world;
  b2Vec2 target;
  std::vector<b2Body*> bodies;
};

// ---------------------------------------------------------------------------------------------

class Chaser final : public Engine::Component {
 public:
  Engine::Vector3 target;

 protected:
  void Awake() override { _body = GetComponent<Engine::Rigidbody>(); }
  void FixedUpdate() override {
    Engine::Vector3 d = target - transform().position();
    d.y = 0;
    _body->SetVelocity(d.normalized() * kSpeed);
  }

 private:
  Engine::Rigidbody* _body = nullptr;
};

// Steers toward the point through the movement component, as enemies chase the player.
class MovementChaser final : public Engine::Component {
 public:
  Engine::Vector3 target;

 protected:
  void Awake() override { _movement = GetComponent<Pitfray::MovementComponent>(); }
  void FixedUpdate() override {
    Engine::Vector3 d = target - transform().position();
    d.y = 0;
    _movement->UpdateMovementVelocity(d.normalized(), kSpeed);
  }

 private:
  Pitfray::MovementComponent* _movement = nullptr;
};

// The crowd through the engine; a frame is exactly one physics step.
struct EngineCrowd {
  template <class Equip>
  EngineCrowd(int n, Equip equip) : world(Engine::WorldOptions{true, 1}) {
    CrowdArena::Build(world, n, equip);
  }
  void Step() { world.Step(kStep); }
  b2World& box2d() { return world.GetModule<Engine::PhysicsWorld>().box2d(); }
  Engine::World world;
};

// The three sides, brought to rest together.
struct CrowdTrio {
  explicit CrowdTrio(int n)
      : raw(n),
        bare(n, [n](Engine::GameObject& go,
                    Engine::Rigidbody&) { go.AddComponent<Chaser>().target = TargetPoint(n); }),
        moving(n, [n](Engine::GameObject& go, Engine::Rigidbody& body) {
          go.AddComponent<Pitfray::MovementComponent>().myRigidBody = &body;
          go.AddComponent<MovementChaser>().target = TargetPoint(n);
        }) {
    for (int i = 0; i < kWarmUpSteps; ++i) {
      raw.Step();
      bare.Step();
      moving.Step();
    }
  }
  RawCrowd raw;
  EngineCrowd bare;
  EngineCrowd moving;
};

void Check(benchmark::State& state, b2World& own, b2World& partner, const char* partnerName) {
  const std::string name = Pairs::Name(partnerName, state.range(0));
  Pairs::Check(state, "contacts", own.GetContactCount(), partner.GetContactCount(), name);
  Pairs::Check(state, "bodies", own.GetBodyCount(), partner.GetBodyCount(), name);
}

void BM_Box2DCrowdStep(benchmark::State& state) {
  CrowdTrio& trio = Pairs::Shared<CrowdTrio>(static_cast<int>(state.range(0)));
  for (auto _ : state) trio.raw.Step();
  Check(state, trio.raw.world, trio.bare.box2d(), "BM_PhysicsWorldStepBare");
  Check(state, trio.raw.world, trio.moving.box2d(), "BM_PhysicsWorldStep");
}

void BM_PhysicsWorldStepBare(benchmark::State& state) {
  CrowdTrio& trio = Pairs::Shared<CrowdTrio>(static_cast<int>(state.range(0)));
  for (auto _ : state) trio.bare.Step();
  Check(state, trio.bare.box2d(), trio.raw.world, "BM_Box2DCrowdStep");
}

void BM_PhysicsWorldStep(benchmark::State& state) {
  CrowdTrio& trio = Pairs::Shared<CrowdTrio>(static_cast<int>(state.range(0)));
  for (auto _ : state) trio.moving.Step();
  Check(state, trio.moving.box2d(), trio.raw.world, "BM_Box2DCrowdStep");
}

// Each size's three side by side, so the crowd they share is brought to rest once.
const bool kRegistered = [] {
  for (int n : {100, 1000, 3000}) {
    benchmark::RegisterBenchmark("BM_Box2DCrowdStep", BM_Box2DCrowdStep)
        ->Arg(n)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_PhysicsWorldStepBare", BM_PhysicsWorldStepBare)
        ->Arg(n)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_PhysicsWorldStep", BM_PhysicsWorldStep)
        ->Arg(n)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
