/*
 * Runs one particle effect on the CPU, in integer clock units. Simulate is the frame step: it
 * advances the system's clock, ages and moves the living particles, emits for the time covered,
 * and finishes once emission is over and the last particle is gone. Play, Stop and Pause only
 * prepare state that the next Simulate acts on. Random draws come from one generator per system,
 * so their order is part of what a fixed seed reproduces.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleSimulator.h"

namespace Engine {
namespace {
constexpr float kGravity = 9.81f;
constexpr double kMinDuration = 0.05;
}  // namespace

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
  f(*this);
  if (!withChildren) return;
  struct Walk {
    static void Children(Transform& t, F& fn) {
      for (size_t i = 0; i < t.children().size(); ++i) {
        Transform* child = t.children()[i];
        for (auto& c : child->gameObject().components())
          if (auto* ps = ComponentCast<ParticleSystem>(c.get()); ps && !ps->isDestroyed()) fn(*ps);
        Children(*child, fn);
      }
    }
  };
  Walk::Children(transform(), f);
}

// A duration of 0 becomes 0.05 s. The emission loop in Simulate depends on this: a cycle of no
// length would give it steps of 0 units and it would not advance.
int64_t ParticleSystem::durationUnits() const {
  return Clock::FromSeconds(std::max(kMinDuration, static_cast<double>(main.duration)));
}

// EmitOne refuses a particle rather than grow the vector, so the space has to be reserved
// beforehand. Lowering maxParticles keeps the larger buffer; the count check in EmitOne then sets
// the limit.
void ParticleSystem::EnsureCapacity() {
  size_t cap = static_cast<size_t>(std::max(0, main.maxParticles));
  if (_particles.capacity() < cap) _particles.reserve(cap);
}

void ParticleSystem::Awake() {
  EnsureCapacity();
}

void ParticleSystem::OnEnable() {
  world().GetModule<ParticleSimulator>().Add(*this);
  if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  if (auto* sim = world().FindModule<ParticleSimulator>()) sim->Remove(*this);
  _particles.clear();
  _playing = _emitting = _paused = _stopActionDue = false;
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::PlaySelf() {
  // Resuming keeps the cycle time, the random state and the particles. Pause also takes hold of a
  // stopped system with particles left; for that one Play only lets them move again and starts no
  // new cycle.
  if (_paused) {
    _paused = false;
    return;
  }
  if (_playing) return;
  EnsureCapacity();
  // Seeding comes before the start delay is drawn, so a fixed seed repeats the delay too.
  _random.Seed(useAutoRandomSeed ? world().GetModule<ParticleSimulator>().NextSeed() : randomSeed);
  _playing = true;
  _emitting = true;
  _stopActionDue = false;
  // _clock is not reset with the rest: particles left from an earlier play still measure their age
  // against it.
  _cycleTime = 0;
  _rateAccumulator = 0;
  _delayLeft = Clock::FromSeconds(std::max(0.0f, main.startDelay.Evaluate(_random)));
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) { ps.StopSelf(behavior); });
}

void ParticleSystem::StopSelf(StopBehavior behavior) {
  _paused = false;
  if (_playing) {
    _playing = false;
    _emitting = false;
    // Only marked here. Simulate runs the action once no particle is left, so even a stop that
    // clears finishes in a later step and not inside Stop.
    _stopActionDue = true;
  }
  if (behavior == StopBehavior::StopEmittingAndClear) _particles.clear();
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
    if (ps._playing || !ps._particles.empty()) ps._paused = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps._particles.clear(); });
}

void ParticleSystem::Emit(int count) {
  EnsureCapacity();
  for (int i = 0; i < count; ++i) EmitOne();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  bool alive = false;
  // The walk is shared with the calls that change systems and so is not const; this lambda only
  // reads.
  const_cast<ParticleSystem*>(this)->ForSelfAndChildren(
      withChildren, [&](ParticleSystem& ps) { alive = alive || ps._playing || !ps._particles.empty(); });
  return alive;
}

float ParticleSystem::time() const {
  return static_cast<float>(Clock::ToSeconds(_cycleTime));
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  return main.simulationSpace == SimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

float ParticleSystem::NormalizedAge(const Particle& p) const {
  if (p.lifetimeUnits <= 0) return 1.0f;
  return Mathf::Clamp01(static_cast<float>(static_cast<double>(_clock - p.bornAt) / p.lifetimeUnits));
}

void ParticleSystem::Simulate(int64_t units) {
  // A paused system or an empty step changes nothing, so a due stop action waits as well.
  if (_paused || units <= 0) return;
  _clock += units;
  // Old particles move before new ones are emitted, so a particle born in this step keeps its
  // spawn point and age 0 until the next.
  UpdateParticles(static_cast<float>(Clock::ToSeconds(units)));

  if (_emitting) {
    int64_t remaining = units;
    // The delay uses up the step first: with 30 units of delay left and a step of 100, 70 remain
    // for emission.
    if (_delayLeft > 0) {
      int64_t d = std::min(_delayLeft, remaining);
      _delayLeft -= d;
      remaining -= d;
    }
    const int64_t duration = durationUnits();
    // A step that passes the end of the cycle is split there. With a duration of 100, a cycle time
    // of 90 and 30 units, the windows are 90 to 100 and then, when looping, 0 to 20, so bursts
    // near the start of the new cycle are not missed.
    while (_emitting && remaining > 0) {
      int64_t step = std::min(remaining, duration - _cycleTime);
      EmitWindow(_cycleTime, _cycleTime + step);
      _cycleTime += step;
      remaining -= step;
      if (_cycleTime >= duration) {
        if (main.loop)
          _cycleTime = 0;
        else
          _emitting = false;
      }
    }
  }
  // A finished cycle plays on until its last particle dies.
  if (_playing && !_emitting && _particles.empty()) {
    _playing = false;
    _stopActionDue = true;
  }
  // Last, because the action may disable or destroy the object, or start the system again from the
  // callback.
  if (_stopActionDue && !_playing && _particles.empty()) Finish();
}

void ParticleSystem::UpdateParticles(float dt) {
  Vector3 gravity{0, -kGravity * main.gravityModifier, 0};
  // Gravity points down in the world, while local particles keep local velocities, so it is turned
  // into the object's space once per step.
  if (main.simulationSpace == SimulationSpace::Local)
    gravity = transform().InverseTransformDirection(gravity);
  size_t kept = 0;
  for (size_t i = 0; i < _particles.size(); ++i) {
    // Updated where it lies, and moved down only once one before it has died.
    Particle& p = _particles[i];
    int64_t age = _clock - p.bornAt;
    if (age >= p.lifetimeUnits) continue;
    // Velocity changes before position, so the new velocity already counts: at modifier 1 and dt
    // 0.1, a resting particle reaches -0.981 and drops by 0.0981.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    float t = static_cast<float>(static_cast<double>(age) / p.lifetimeUnits);
    p.size = sizeOverLifetime.enabled
                 ? p.startSize * Mathf::Lerp(sizeOverLifetime.start, sizeOverLifetime.end, t)
                 : p.startSize;
    p.color = colorOverLifetime.enabled
                  ? p.startColor * Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, t)
                  : p.startColor;
    // With A, B and C alive in that order and B dying, C is copied to slot 1 and the list shrinks
    // to 2; survivors keep their order.
    if (kept != i) _particles[kept] = p;
    ++kept;
  }
  _particles.resize(kept);  // only shrinks
}

void ParticleSystem::EmitWindow(int64_t from, int64_t to) {
  if (!emission.enabled) return;
  // Fractions carry over: 10 per second over 0.25 s adds 2.5, which emits 2 and leaves 0.5 for the
  // next window. The tiny addition below lets a sum just under a whole number count as that
  // number.
  _rateAccumulator += std::max(0.0f, emission.rateOverTime.Evaluate(_random)) * Clock::ToSeconds(to - from);
  int n = static_cast<int>(std::floor(_rateAccumulator + 1e-9));
  _rateAccumulator = std::max(0.0, _rateAccumulator - n);
  for (int i = 0; i < n; ++i) EmitOne();

  for (const ParticleBurst& b : emission.bursts) {
    int64_t first = Clock::FromSeconds(b.time);
    int64_t interval = std::max<int64_t>(1, Clock::FromSeconds(b.repeatInterval));
    // The first repetition at or after the window's start, rounded up: from 25, first 0 and
    // interval 10 give k = 3, at 30. As the loop stops at `to`, a burst on the border of two
    // windows fires in the later one only.
    int64_t k = from > first ? (from - first + interval - 1) / interval : 0;
    for (; b.cycleCount <= 0 || k < b.cycleCount; ++k) {
      int64_t at = first + k * interval;
      if (at >= to) break;
      if (b.probability < 1.0f && _random.Value() > b.probability) continue;
      int count = b.minCount >= b.maxCount ? b.minCount : _random.Range(b.minCount, b.maxCount + 1);
      for (int i = 0; i < count; ++i) EmitOne();
    }
  }
}

// Works in the object's own space with z as the shape's forward. Directions have unit length,
// since EmitOne multiplies them by the speed.
void ParticleSystem::ShapePoint(Vector3& position, Vector3& direction) {
  position = Vector3::zero();
  direction = Vector3::forward();
  if (!shape.enabled) return;
  switch (shape.shapeType) {
    case ShapeType::Point:
      return;
    case ShapeType::Sphere:
    case ShapeType::Hemisphere: {
      Vector3 v = _random.InsideUnitSphere();
      if (shape.shapeType == ShapeType::Hemisphere) v.z = std::fabs(v.z);
      position = v * shape.radius;
      direction = v.sqrMagnitude() > 1e-10f ? v.normalized() : Vector3::forward();
      return;
    }
    case ShapeType::Cone: {
      Vector2 c = _random.InsideUnitCircle();
      float a = shape.angle * Mathf::Deg2Rad;
      position = {c.x * shape.radius, c.y * shape.radius, 0};
      // The distance from the axis sets the tilt: the centre shoots straight along z, the rim
      // leans out by the full angle.
      direction = Vector3(c.x * std::sin(a), c.y * std::sin(a), std::cos(a)).normalized();
      return;
    }
    case ShapeType::Circle: {
      Vector2 c = _random.InsideUnitCircle();
      position = {c.x * shape.radius, c.y * shape.radius, 0};
      direction = c.sqrMagnitude() > 1e-10f ? Vector3(c.normalized()) : Vector3::right();
      return;
    }
    case ShapeType::Box: {
      position = {(_random.Value() - 0.5f) * shape.boxSize.x, (_random.Value() - 0.5f) * shape.boxSize.y,
                  (_random.Value() - 0.5f) * shape.boxSize.z};
      return;
    }
  }
}

void ParticleSystem::EmitOne() {
  // A full system drops the particle before drawing from _random. The capacity test keeps
  // push_back from reallocating when maxParticles was raised after the last reservation.
  if (static_cast<int>(_particles.size()) >= main.maxParticles || _particles.size() >= _particles.capacity())
    return;
  float lifetime = main.startLifetime.Evaluate(_random);
  int64_t lifeUnits = Clock::FromSeconds(lifetime);
  if (lifeUnits <= 0) return;
  Vector3 position, direction;
  ShapePoint(position, direction);
  float speed = main.startSpeed.Evaluate(_random);
  Particle p;
  // World particles take the transform once, at birth, and then no longer follow the object; local
  // ones follow it through WorldPosition.
  if (main.simulationSpace == SimulationSpace::World) {
    p.position = transform().TransformPoint(position);
    p.velocity = transform().TransformDirection(direction) * speed;
  } else {
    p.position = position;
    p.velocity = direction * speed;
  }
  p.startSize = main.startSize.Evaluate(_random);
  p.size = sizeOverLifetime.enabled ? p.startSize * sizeOverLifetime.start : p.startSize;
  p.startColor = main.startColor.Evaluate(_random);
  p.color = colorOverLifetime.enabled ? p.startColor * colorOverLifetime.start : p.startColor;
  p.rotation = main.startRotation.Evaluate(_random);
  p.startLifetime = lifetime;
  p.bornAt = _clock;
  p.lifetimeUnits = lifeUnits;
  p.randomSeed = _random.NextUInt();
  _particles.push_back(p);
}

void ParticleSystem::Finish() {
  // Cleared first, so that a Play and Stop made inside the callback can mark a new action as due.
  _stopActionDue = false;
  switch (main.stopAction) {
    case StopAction::None:
      break;
    case StopAction::Disable:
      gameObject().SetActive(false);
      break;
    case StopAction::Destroy:
      world().Destroy(gameObject());
      break;
    case StopAction::Callback:
      if (onStopped) onStopped();
      break;
  }
}

}  // namespace Engine
