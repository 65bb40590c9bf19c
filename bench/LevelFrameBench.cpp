// One frame of the "Main" level (bench/LevelFrame.h) with N enemies, against BM_Box2DStep: the
// same level's physics in plain Box2D (bench/RawLevel.h), copied from the scene the frame runs
// in. Both are timed in the resting state a crowd reaches: packed around the player, who has been
// shoved against the walls. Their ratio is what the game adds to its physics per frame.
#include <benchmark/benchmark.h>

#include <exception>
#include <string>

#include "bench/LevelFrame.h"
#include "bench/Pairs.h"
#include "bench/RawLevel.h"

namespace {

// 30 s of play: long enough for the largest crowd to pack and for the smallest to pin the player.
constexpr int kWarmUpSteps = 1500;

struct LevelPair {
  explicit LevelPair(int n) : level(n), raw(level) {
    for (int i = 1; i < kWarmUpSteps; ++i) level.Step();  // its first frame ran in the constructor
    for (int i = 0; i < kWarmUpSteps; ++i) raw.Step();
    raw.Prune(level);
  }
  LevelFrame level;
  RawLevel raw;
};

LevelPair* Pair(benchmark::State& state) {
  try {
    return &Pairs::Shared<LevelPair>(static_cast<int>(state.range(0)));
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return nullptr;
  }
}

void BM_LevelFrame(benchmark::State& state) {
  LevelPair* pair = Pair(state);
  if (!pair) return;
  for (auto _ : state) pair->level.Step();
  const std::string partner = Pairs::Name("BM_Box2DStep", state.range(0));
  b2World& box2d = pair->level.box2d();
  Pairs::Check(state, "contacts", box2d.GetContactCount(), pair->raw.contacts(), partner);
  Pairs::Check(state, "bodies", box2d.GetBodyCount(), pair->raw.bodies(), partner);
  state.counters["enemies"] = static_cast<double>(pair->level.enemies());
  state.counters["traps"] = static_cast<double>(pair->level.traps());
}

void BM_Box2DStep(benchmark::State& state) {
  LevelPair* pair = Pair(state);
  if (!pair) return;
  for (auto _ : state) pair->raw.Step();
  const std::string partner = Pairs::Name("BM_LevelFrame", state.range(0));
  b2World& box2d = pair->level.box2d();
  Pairs::Check(state, "contacts", pair->raw.contacts(), box2d.GetContactCount(), partner);
  Pairs::Check(state, "bodies", pair->raw.bodies(), box2d.GetBodyCount(), partner);
}

// Each size's pair side by side, so the scene they share is built once.
const bool kRegistered = [] {
  for (int n : {100, 1000, 3000}) {
    benchmark::RegisterBenchmark("BM_LevelFrame", BM_LevelFrame)->Arg(n)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_Box2DStep", BM_Box2DStep)->Arg(n)->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
