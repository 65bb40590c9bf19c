/*
 * Keeps the level clock as an integer sum of frame deltas and publishes it as float seconds.
 */
#include "game/shared/TimeSystem.h"

#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace Pitfray {

float TimeSystem::DeltaTime = 0.0f;
float TimeSystem::FixedDeltaTime = 0.0f;
float TimeSystem::CurrentTime = 0.0f;
int64_t TimeSystem::_elapsedUnits = 0;
float TimeSystem::_publishedTime = 0.0f;

namespace {
float Seconds(int64_t units) {
  return static_cast<float>(Engine::Clock::ToSeconds(units));
}
}  // namespace

void TimeSystem::Restart() {
  FixedDeltaTime = Engine::Time::fixedDeltaTime();
  _elapsedUnits = 0;
  CurrentTime = _publishedTime = 0.0f;
}

void TimeSystem::Advance() {
  // The frame's delta even when called from a fixed step, where Time::deltaTime is the step.
  Engine::World* world = Engine::World::CurrentOrNull();
  // Without a world the delta is 0 and the clock stands still.
  const int64_t delta = world ? world->clock().deltaTime : 0;
  // A difference means CurrentTime was written from outside: published 2, overwritten with 10, a
  // delta of 0.5 gives 10.5.
  if (CurrentTime != _publishedTime) _elapsedUnits = Engine::Clock::FromSeconds(CurrentTime);
  _elapsedUnits += delta;
  DeltaTime = Seconds(delta);
  CurrentTime = _publishedTime = Seconds(_elapsedUnits);
}

}  // namespace Pitfray
