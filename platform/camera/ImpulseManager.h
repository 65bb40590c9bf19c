#pragma once
#include <cstdint>
#include <vector>

#include "platform/camera/ImpulseDefinition.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"

namespace Engine {

// The camera shakes under way in one world, in game time (clock units). Each impulse gets its
// wobble from a generator of its own, so shaking never moves the game's random stream and a
// run shakes the same way every time.
class ImpulseManager {
 public:
  ImpulseManager();

  void Add(const ImpulseDefinition& shape, Vector3 position, Vector3 velocity, int64_t now);
  // The sum of every impulse at `now`; impulses that have died away are dropped.
  Vector3 Displacement(int64_t now);
  size_t activeCount() const { return _impulses.size(); }
  void Clear() { _impulses.clear(); }

 private:
  struct Impulse {
    ImpulseDefinition shape;
    Vector3 position;
    Vector3 velocity;
    int64_t start = 0;
    float phase = 0;
  };
  std::vector<Impulse> _impulses;
  RandomGenerator _pattern;
};

}  // namespace Engine
