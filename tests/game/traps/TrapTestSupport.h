#pragma once
#include <string>
#include <vector>

#include "TweenClips.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/HitData.h"
#include "game/combat/IEntity.h"
#include "game/combat/MovementComponent.h"
#include "game/shared/TimeSystem.h"
#include "platform/engine/Component.h"
#include "platform/tween/TweenClip.h"

namespace Pitfray::Testing {

// Stands in for the level set-up, which advances the game clock every frame.
class ClockTicker : public Engine::Component {
 protected:
  void Update() override { TimeSystem::Advance(); }
};

// Advances the game clock by a fixed step each frame instead of the engine's frame time. Steps of a
// power of two (1/16 s) add up exactly, so trap timings land on known frames.
class SteppedClock : public Engine::Component {
 public:
  float step = 0.0625f;

 protected:
  void Update() override {
    TimeSystem::DeltaTime = step;
    TimeSystem::CurrentTime += step;
  }
};

// Something the traps can hit: health without a bar, movement without a body, and a count of
// the hit reactions it was told about.
class TestEntity : public Engine::Component, public IEntity {
 public:
  HealthComponent* health = nullptr;
  MovementComponent* movement = nullptr;
  int hits = 0;
  Engine::Vector3 lastHitFrom;
  int lastHitDamage = 0;

  HealthComponent* GetHealthComponent() const override { return health; }
  MovementComponent* GetMovementComponent() const override { return movement; }
  Engine::Vector3 WorldPos() const override { return transform().position(); }
  void OnHit(Engine::Vector3 pos, HitData hitData) override {
    ++hits;
    lastHitFrom = pos;
    lastHitDamage = hitData.damage;
  }
  void OnDeath() override {}
};

// Panels and HUD elements scale in on "Show" and out on "Hide", so a test reads their state from
// their scale once the tweens have run.
inline std::vector<Engine::TweenClip> PanelClips() {
  return ClipsFrom(R"([
    {"name": "Show", "property": "scale", "from": 0, "to": 1, "duration": 0.05, "ease": "Linear"},
    {"name": "Hide", "property": "scale", "from": 1, "to": 0, "duration": 0.05, "ease": "Linear"}
  ])");
}

}  // namespace Pitfray::Testing
