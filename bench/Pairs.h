#pragma once
// A benchmark and its raw baseline are compared only if they time the same work: each side
// reports what it worked on (contacts, bodies, bytes) next to its partner's, and a pair whose
// work differs fails instead of printing a ratio that means nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace Pairs {

constexpr double kTolerance = 0.05;

// Sets the counter to this side's value; fails the run when the partner's value differs from it
// by more than `tolerance` of the larger of the two.
inline void Check(benchmark::State& state, const char* name, double own, double partner,
                  const std::string& partnerName, double tolerance = kTolerance) {
  state.counters[name] = own;
  if (state.error_occurred()) return;
  if (std::fabs(own - partner) <= tolerance * std::max(std::fabs(own), std::fabs(partner))) return;
  char limit[32] = "";
  if (tolerance > 0) std::snprintf(limit, sizeof limit, " (more than %g%%)", 100 * tolerance);
  char message[256];
  std::snprintf(message, sizeof message, "%s differ from %s: %.0f here, %.0f there%s", name,
                partnerName.c_str(), own, partner, limit);
  state.SkipWithError(message);
}

inline std::string Name(const char* benchmark, int64_t arg) {
  return std::string(benchmark) + "/" + std::to_string(arg);
}

// The scene a pair shares, built for one size and kept while that size's benchmarks run: a
// crowd takes longer to come to rest than a benchmark run lasts, so the warm-up is paid once
// per size and both sides go on from the same resting state. The previous size's scene goes
// when another size is asked for; the last one is left to the process's end on purpose, since a
// game scene must not be torn down after the engine's singletons are.
template <class Scene>
Scene& Shared(int n) {
  static Scene* scene = nullptr;
  static int size = -1;
  if (!scene || size != n) {
    delete scene;
    scene = nullptr;
    scene = new Scene(n);
    size = n;
  }
  return *scene;
}

}  // namespace Pairs
