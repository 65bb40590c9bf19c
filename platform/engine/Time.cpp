/*
 * Hands out the current world's clock as seconds, converting from integer units only when a value
 * is read, and converts seconds back to units. With no current world the readers see a default
 * clock: its times are zero and its scale is 1.
 */
#include "platform/engine/Time.h"

#include <cmath>

#include "platform/engine/World.h"

namespace Engine {
namespace {
const Clock& C() {
  static const Clock none;
  World* w = World::CurrentOrNull();
  return w ? w->clock() : none;
}
float Sec(int64_t units) { return static_cast<float>(Clock::ToSeconds(units)); }
}  // namespace

int64_t Clock::FromSeconds(double seconds) {
  if (std::isnan(seconds)) return 0;
  // For example 0.02 s gives 6000 units. The limits are tested as doubles, infinities included,
  // before llround, whose result is unspecified when out of range.
  const double units = seconds * kUnitsPerSecond;
  constexpr double limit = static_cast<double>(kMaxSpanUnits);
  if (units >= limit) return kMaxSpanUnits;
  if (units <= -limit) return -kMaxSpanUnits;
  return std::llround(units);
}

float Time::deltaTime() {
  const Clock& c = C();
  return c.inFixedStep ? Sec(Clock::kFixedStepUnits) : Sec(c.deltaTime);
}
float Time::fixedDeltaTime() { return Sec(Clock::kFixedStepUnits); }
float Time::time() {
  const Clock& c = C();
  return c.inFixedStep ? Sec(c.fixedTime) : Sec(c.time);
}
double Time::timeAsDouble() { return Clock::ToSeconds(C().time); }
float Time::presentationDeltaTime() { return Sec(C().presentationDelta); }
float Time::unscaledDeltaTime() { return Sec(C().unscaledDelta); }
float Time::unscaledTime() { return Sec(C().unscaledTime); }
float Time::realtimeSinceStartup() { return Sec(C().realtime); }
float Time::timeScale() { return C().timeScale; }
void Time::SetTimeScale(float scale) {
  // A negative scale becomes 0; without a world the call does nothing.
  if (World* w = World::CurrentOrNull()) w->clock().timeScale = scale < 0 ? 0 : scale;
}
int Time::frameCount() { return static_cast<int>(C().frameCount); }
int64_t Time::timeUnits() { return C().time; }

}  // namespace Engine
