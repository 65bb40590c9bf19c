// One animation step of N looping tweens, against calling the same setters with the same
// easing straight from a vector.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "platform/engine/World.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tweens.h"

namespace {

void BM_RawEasedSetters(benchmark::State& state) {
  float sink = 0;
  // The fill constructor copies one lambda into every slot, so all setters add to the same sink
  // through the captured reference.
  std::vector<std::function<void(float)>> setters(static_cast<size_t>(state.range(0)), [&sink](float v) { sink += v; });
  float t = 0;
  for (auto _ : state) {
    // t climbs in steps of 0.01 and restarts at 0 once it has reached 1, so the easing sees inputs
    // from its whole range.
    t = t >= 1 ? 0 : t + 0.01f;
    for (auto& s : setters) s(Engine::Easing::Evaluate(Engine::Ease::OutQuad, t));
  }
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_RawEasedSetters)->Arg(100)->Arg(1000);

void BM_TweenAnimationStep(benchmark::State& state) {
  Engine::World world;
  float sink = 0;
  for (int i = 0; i < state.range(0); ++i)
    Engine::Tweens::FromTo(0, 1, 0.5f, [&sink](float v) { sink += v; }).SetLoops(-1).SetId("Pulse");
  // Both steps run before the timed loop, so their cost is not counted.
  world.Step();
  world.Step();
  // Fetched once here to keep the lookup out of the timing.
  Engine::TweenManager& m = Engine::Tweens::manager();
  for (auto _ : state) m.OnAnimate(0);
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_TweenAnimationStep)->Arg(100)->Arg(1000);

}  // namespace
