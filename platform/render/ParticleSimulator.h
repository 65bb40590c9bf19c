#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/engine/World.h"

namespace Engine {

class ParticleSystem;

// Advances every active particle system once a frame, with the tweens and animators.
class ParticleSimulator final : public WorldModule {
 public:
  explicit ParticleSimulator(World& world) : _world(world) { _systems.reserve(64); }

  void OnAnimate(float deltaTime) override;

  void Add(ParticleSystem& system);
  void Remove(ParticleSystem& system);
  int systemCount() const;
  // Live systems in the order they were enabled; an entry may be null while a pass runs.
  const std::vector<ParticleSystem*>& systems() const { return _systems; }
  // Seeds for systems that pick their own: one fixed sequence per world, so runs repeat.
  uint64_t NextSeed() { return (static_cast<uint64_t>(_seeds.NextUInt()) << 32) | _seeds.NextUInt(); }

 private:
  World& _world;
  std::vector<ParticleSystem*> _systems;  // null while removed during a pass
  bool _iterating = false;
  bool _dirty = false;
  RandomGenerator _seeds{0x9a7c1e5u};
};

}  // namespace Engine
