// Raising events and assigning variables happen every frame in places; compared with calling the
// same std::function listeners straight from a vector.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "platform/vars/GameEvent.h"
#include "platform/vars/Variable.h"

namespace {

void BM_RawFunctionLoop(benchmark::State& state) {
  int sum = 0;
  std::vector<std::function<void()>> listeners(static_cast<size_t>(state.range(0)), [&sum] { ++sum; });
  for (auto _ : state) {
    // The test compares before it decrements, so with 8 listeners the body sees 7 down to 0, and
    // an empty vector runs no pass although size_t is unsigned.
    for (size_t i = listeners.size(); i-- > 0;) listeners[i]();
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_RawFunctionLoop)->Arg(1)->Arg(8)->Arg(64);

void BM_GameEventRaise(benchmark::State& state) {
  int sum = 0;
  Engine::GameEvent ev;
  std::vector<Engine::Subscription> subs;
  // The handles are kept for the whole run, since a listener's registration is tied to its
  // Subscription.
  for (int i = 0; i < state.range(0); ++i) subs.push_back(ev.AddListener([&sum] { ++sum; }));
  for (auto _ : state) ev.Raise();
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_GameEventRaise)->Arg(1)->Arg(8)->Arg(64);

// A listener that removes and re-adds another each raise: the deferred-removal path.
void BM_GameEventRaiseWithChurn(benchmark::State& state) {
  int sum = 0;
  Engine::GameEvent ev;
  std::vector<Engine::Subscription> subs;
  for (int i = 0; i < state.range(0); ++i) subs.push_back(ev.AddListener([&sum] { ++sum; }));
  // The right side runs first, so the new listener is added while the raise is under way, and only
  // then does the assignment replace the old handle. It needs at least one entry in subs. Being
  // declared after subs, churn is destroyed before the vector it refers to.
  Engine::Subscription churn = ev.AddListener([&] { subs[0] = ev.AddListener([&sum] { ++sum; }); });
  for (auto _ : state) ev.Raise();
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_GameEventRaiseWithChurn)->Arg(8);

void BM_VariableSetValue(benchmark::State& state) {
  float sum = 0;
  Engine::Variable<Engine::Vector2> joystick;
  std::vector<Engine::Subscription> subs;
  // With argument 0 no listener is added and the run times the bare assignment.
  for (int i = 0; i < state.range(0); ++i)
    subs.push_back(joystick.AddListener([&sum](const Engine::Vector2& v) { sum += v.x; }));
  float x = 0;
  for (auto _ : state) joystick.SetValue({x += 1, 0});
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_VariableSetValue)->Arg(0)->Arg(4);

}  // namespace
