// The physics benchmark's crowd (N circles chasing one point inside four walls) moved the way the
// game moves its bodies: each object's MovementComponent writes the velocity every physics step
// and fades its external force every frame. One iteration is one frame of exactly one physics
// step, so it compares with BM_Box2DStep (raw Box2D) and BM_PhysicsWorldStepBare (the engine with a
// bare chaser) of the same N.
#include <benchmark/benchmark.h>

#include <cmath>

#include "game/combat/MovementComponent.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

// The same arena and crowd as bench/PhysicsBench.cpp.
constexpr float kStep = 0.02f;
constexpr float kSpeed = 8.0f;
constexpr float kRadius = 0.5f;
constexpr float kSpacing = 1.2f;
constexpr int kWarmUpSteps = 250;

int Columns(int n) {
  return static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
}
float HalfSide(int n) {
  return 0.5f * kSpacing * static_cast<float>(Columns(n)) + 3.0f;
}
Engine::Vector3 Start(int i, int n) {
  int cols = Columns(n);
  float offset = 0.5f * kSpacing * static_cast<float>(cols - 1);
  return {static_cast<float>(i % cols) * kSpacing - offset, 0,
          static_cast<float>(i / cols) * kSpacing - offset};
}
Engine::Vector3 Target(int n) {
  return {0.25f * HalfSide(n), 0, 0};
}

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

void BM_PhysicsWorldStep(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  Engine::World world(Engine::WorldOptions{true, 1});
  float h = HalfSide(n);
  for (int side = 0; side < 4; ++side) {
    Engine::GameObject& wall = world.CreateGameObject("Wall");
    bool vertical = side < 2;
    float at = (side % 2 == 0) ? -h : h;
    wall.transform().SetPosition(vertical ? Engine::Vector3(at, 0, 0) : Engine::Vector3(0, 0, at));
    wall.AddComponent<Engine::BoxCollider>().size =
        vertical ? Engine::Vector3(1, 1, 2 * h + 1) : Engine::Vector3(2 * h + 1, 1, 1);
  }
  for (int i = 0; i < n; ++i) {
    Engine::GameObject& go = world.CreateGameObject("Mover");
    go.transform().SetPosition(Start(i, n));
    auto& body = go.AddComponent<Engine::Rigidbody>();
    go.AddComponent<Engine::SphereCollider>().radius = kRadius;
    go.AddComponent<Pitfray::MovementComponent>().myRigidBody = &body;
    go.AddComponent<MovementChaser>().target = Target(n);
  }
  for (int i = 0; i < kWarmUpSteps; ++i) world.Step(kStep);
  for (auto _ : state) world.Step(kStep);
}
BENCHMARK(BM_PhysicsWorldStep)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
