// A crowd of N circles chasing one point inside four walls, stepped once per iteration: first
// written straight against Box2D, then through the engine (rigid bodies, sphere colliders, a
// chaser component setting the velocity in FixedUpdate, the physics module with its transform
// sync, write-back, trigger search and contact delivery). Both first run the same warm-up, so
// they are timed in the same packed state.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <vector>

#include "bench/CrowdArena.h"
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
    float h = HalfSide(n);
    b2BodyDef wallDef;
    b2Body* walls = world.CreateBody(&wallDef);
    b2PolygonShape box;
    for (int side = 0; side < 4; ++side) {
      b2Vec2 c = side < 2 ? b2Vec2(side == 0 ? -h : h, 0) : b2Vec2(0, side == 2 ? -h : h);
      if (side < 2)
        box.SetAsBox(0.5f, h + 0.5f, c, 0);
      else
        box.SetAsBox(h + 0.5f, 0.5f, c, 0);
      walls->CreateFixture(&box, 0);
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
    world.Step(kStep, 8, 3);
  }
  b2World world;
  b2Vec2 target;
  std::vector<b2Body*> bodies;
};

void BM_Box2DStep(benchmark::State& state) {
  RawCrowd crowd(static_cast<int>(state.range(0)));
  for (int i = 0; i < kWarmUpSteps; ++i) crowd.Step();
  for (auto _ : state) crowd.Step();
  state.counters["contacts"] = static_cast<double>(crowd.world.GetContactCount());
}
BENCHMARK(BM_Box2DStep)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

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

void BM_PhysicsWorldStepBare(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  Engine::World world(Engine::WorldOptions{true, 1});
  CrowdArena::Build(world, n, [&](Engine::GameObject& go, Engine::Rigidbody&) {
    go.AddComponent<Chaser>().target = TargetPoint(n);
  });
  // A frame of exactly one physics step.
  for (int i = 0; i < kWarmUpSteps; ++i) world.Step(kStep);
  for (auto _ : state) world.Step(kStep);
  state.counters["contacts"] =
      static_cast<double>(world.GetModule<Engine::PhysicsWorld>().box2d().GetContactCount());
}
BENCHMARK(BM_PhysicsWorldStepBare)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
