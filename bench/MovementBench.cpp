// The physics benchmark's crowd (N circles chasing one point inside four walls) moved the way the
// game moves its bodies: each object's MovementComponent writes the velocity every physics step
// and fades its external force every frame. One iteration is one frame of exactly one physics
// step, so it compares with BM_Box2DStep (raw Box2D) and BM_PhysicsWorldStepBare (the engine with a
// bare chaser) of the same N.
#include <benchmark/benchmark.h>

#include "bench/CrowdArena.h"
#include "game/combat/MovementComponent.h"

namespace {

using namespace CrowdArena;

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
  CrowdArena::Build(world, n, [&](Engine::GameObject& go, Engine::Rigidbody& body) {
    go.AddComponent<Pitfray::MovementComponent>().myRigidBody = &body;
    go.AddComponent<MovementChaser>().target = TargetPoint(n);
  });
  for (int i = 0; i < kWarmUpSteps; ++i) world.Step(kStep);
  for (auto _ : state) world.Step(kStep);
}
BENCHMARK(BM_PhysicsWorldStep)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
