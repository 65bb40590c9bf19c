#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"

namespace Engine {

// A value that is either a constant or drawn between two constants.
struct ParticleRange {
  float min = 0.0f;
  float max = 0.0f;
  constexpr ParticleRange() = default;
  constexpr ParticleRange(float constant) : min(constant), max(constant) {}
  constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
  float Evaluate(RandomGenerator& random) const {
    return min == max ? min : Mathf::LerpUnclamped(min, max, random.Value());
  }
};

// A colour that is either a constant or drawn between two colours.
struct ParticleColor {
  Color min = Color::white();
  Color max = Color::white();
  constexpr ParticleColor() = default;
  constexpr ParticleColor(Color constant) : min(constant), max(constant) {}
  constexpr ParticleColor(Color lo, Color hi) : min(lo), max(hi) {}
  Color Evaluate(RandomGenerator& random) const {
    return min == max ? min : Color::Lerp(min, max, random.Value());
  }
};

// A number of particles emitted at a moment of each cycle, optionally repeated.
struct ParticleBurst {
  float time = 0.0f;  // seconds into the cycle
  int minCount = 30;
  int maxCount = 30;
  int cycleCount = 1;  // 0 repeats for the rest of the cycle
  float repeatInterval = 0.01f;
  float probability = 1.0f;  // chance that each repetition happens
  ParticleBurst() = default;
  ParticleBurst(float t, int count) : time(t), minCount(count), maxCount(count) {}
  ParticleBurst(float t, int minC, int maxC, int cycles, float interval)
      : time(t), minCount(minC), maxCount(maxC), cycleCount(cycles), repeatInterval(interval) {}
};

struct Particle {
  Vector3 position;  // in the simulation space
  Vector3 velocity;
  float startSize = 1.0f;
  float size = 1.0f;
  Color startColor = Color::white();
  Color color = Color::white();
  float rotation = 0.0f;  // degrees
  float startLifetime = 1.0f;
  int64_t bornAt = 0;  // system clock units
  int64_t lifetimeUnits = 0;
  uint32_t randomSeed = 0;
};

// CPU particles. Simulated every frame after routines (headless too, so effects that end
// themselves do so in tests), deterministically: each system has its own random generator, so
// effects never change the game's random stream. Capacity is fixed by `main.maxParticles`;
// nothing is allocated while it runs.
class ParticleSystem : public Component {
 public:
  enum class SimulationSpace { Local = 0, World = 1 };
  enum class StopBehavior { StopEmitting = 0, StopEmittingAndClear = 1 };
  // What happens once the system has stopped and its last particle has died.
  enum class StopAction { None = 0, Disable = 1, Destroy = 2, Callback = 3 };
  enum class ShapeType { Point = 0, Sphere = 1, Hemisphere = 2, Cone = 3, Circle = 4, Box = 5 };

  struct MainModule {
    float duration = 5.0f;  // seconds of one cycle (at least 0.05)
    bool loop = true;
    ParticleRange startDelay = 0.0f;
    ParticleRange startLifetime = 5.0f;
    ParticleRange startSpeed = 5.0f;
    ParticleRange startSize = 1.0f;
    ParticleRange startRotation = 0.0f;
    ParticleColor startColor;
    float gravityModifier = 0.0f;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    bool playOnAwake = true;  // plays whenever the object becomes active
    int maxParticles = 1000;
    StopAction stopAction = StopAction::None;
  };
  struct EmissionModule {
    bool enabled = true;
    ParticleRange rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
  };
  struct ShapeModule {
    bool enabled = true;
    ShapeType shapeType = ShapeType::Cone;
    float radius = 1.0f;
    float angle = 25.0f;  // cone half-angle, degrees
    Vector3 boxSize{1, 1, 1};
  };
  // Multiplies the start colour, blended from `start` at birth to `end` at death.
  struct ColorOverLifetimeModule {
    bool enabled = false;
    Color start = Color::white();
    Color end = Color::white();
  };
  // Multiplies the start size, blended from `start` at birth to `end` at death.
  struct SizeOverLifetimeModule {
    bool enabled = false;
    float start = 1.0f;
    float end = 1.0f;
  };

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  ColorOverLifetimeModule colorOverLifetime;
  SizeOverLifetimeModule sizeOverLifetime;
  // With useAutoRandomSeed off, every Play from the stopped state replays the same effect.
  bool useAutoRandomSeed = true;
  uint32_t randomSeed = 0;
  // Run for StopAction::Callback.
  std::function<void()> onStopped;

  // Starts from the beginning of a cycle, or resumes when paused; a playing system goes on.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  // Removes every particle; emission goes on.
  void Clear(bool withChildren = true);
  // Emits now, playing or not (up to the capacity).
  void Emit(int count);

  // Playing until stopped, or for a system that does not loop, until its cycle is over and its
  // last particle has died.
  bool isPlaying() const { return _playing && !_paused; }
  bool isEmitting() const { return _emitting && !_paused; }
  bool isPaused() const { return _paused; }
  bool isStopped() const { return !_playing && !_paused && _particles.empty(); }
  // Playing, or still has particles.
  bool IsAlive(bool withChildren = true) const;
  int particleCount() const { return static_cast<int>(_particles.size()); }
  // Seconds into the current cycle.
  float time() const;
  const std::vector<Particle>& particles() const { return _particles; }
  Vector3 WorldPosition(const Particle& p) const;
  // Age over lifetime, 0 at birth, 1 at death.
  float NormalizedAge(const Particle& p) const;

  // Advances by clock units; the simulator calls it once a frame.
  void Simulate(int64_t units);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  template <class F>
  void ForSelfAndChildren(bool withChildren, F&& f);
  void PlaySelf();
  void StopSelf(StopBehavior behavior);
  void EnsureCapacity();
  void UpdateParticles(float dt);
  void EmitWindow(int64_t from, int64_t to);
  void EmitOne();
  void ShapePoint(Vector3& position, Vector3& direction);
  void Finish();
  int64_t durationUnits() const;

  std::vector<Particle> _particles;
  RandomGenerator _random;
  bool _playing = false;
  bool _emitting = false;
  bool _paused = false;
  bool _stopActionDue = false;
  int64_t _clock = 0;      // total simulated units, for particle ages
  int64_t _cycleTime = 0;  // units into the current cycle
  int64_t _delayLeft = 0;
  double _rateAccumulator = 0;
};

}  // namespace Engine
