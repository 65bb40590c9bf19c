// Formatting costs of the text layer against the C library, and the cost of a message the
// logging facade drops (it still builds its prefix).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "framework/logging/DevLog.h"
#include "platform/engine/Debug.h"
#include "platform/text/NumberFormatter.h"
#include "platform/text/String.h"

namespace {

void BM_CompositeFormat(benchmark::State& state) {
  double value = 1.2345;
  for (auto _ : state) {
    std::string s = Engine::String::Format("{0,6:0.000} {1}", value, "M");
    benchmark::DoNotOptimize(s);
    value += 1e-9;
  }
}
BENCHMARK(BM_CompositeFormat);

void BM_SnprintfBaseline(benchmark::State& state) {
  double value = 1.2345;
  char buf[64];
  for (auto _ : state) {
    int n = std::snprintf(buf, sizeof(buf), "%6.3f %s", value, "M");
    std::string s(buf, n);
    benchmark::DoNotOptimize(s);
    value += 1e-9;
  }
}
BENCHMARK(BM_SnprintfBaseline);

void BM_NumberGrouped(benchmark::State& state) {
  double value = 1234567.891;
  for (auto _ : state) {
    std::string s = Engine::ToString(value, "N2", Engine::CultureInfo::InvariantCulture());
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_NumberGrouped);

void BM_DevLogDroppedMessage(benchmark::State& state) {
  for (auto _ : state) Korvelsoft::DevLog::Log("Game", "a dropped message");
}
BENCHMARK(BM_DevLogDroppedMessage);

}  // namespace
