// One frame of the "Main" level (bench/LevelFrame.h) with N enemies, against BM_Box2DStep: the
// same level's physics in plain Box2D (bench/RawLevel.h), copied from the scene the frame runs
// in once its crowd has packed around the player, so both go on from the same state. Their
// ratio is what the game adds to its physics per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <exception>
#include <string>

#include "bench/LevelFrame.h"
#include "bench/Pairs.h"
#include "bench/RawLevel.h"

namespace {

// Steps of play before the twin is taken: at least 30 s, in which the largest crowd packs, and
// as many crowd-steps as 500 s of 100 enemies: a small crowd goes on packing tighter for minutes
// (the held weapons' knockback keeps it from resting), and a twin taken earlier would time a
// looser crowd than the level reaches while it is timed.
int WarmUpSteps(int n) {
  return std::max(1500, 2'500'000 / std::max(n, 1));
}

LevelFrame& WarmedUp(LevelFrame& level, int n) {
  for (int i = 1; i < WarmUpSteps(n); ++i) level.Step();  // its first frame ran in the constructor
  return level;
}

struct LevelPair {
  // The twin then plays as long on its own before it is timed: taken over, all its circles push
  // at full speed at once (where the level's nearest enemies stand to attack), and its crowd
  // takes about as long to settle into the packing it keeps, and its bodies into the fat boxes
  // their own motion leaves; timed sooner, it would time that settling.
  explicit LevelPair(int n) : level(n), raw(WarmedUp(level, n)) {
    for (int i = 0; i < WarmUpSteps(n); ++i) raw.Step();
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
