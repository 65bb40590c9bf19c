#pragma once
#include <cstdint>

#include "platform/engine/Math.h"

namespace Engine {

// The engine's generator: xoshiro128** seeded through splitmix64, with its own distributions so a
// seed gives the same game on every platform and standard library.
class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed = 0x5eed) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextUInt();
  // [0, 1], both ends possible.
  float Value();
  // [min, max], both ends possible; swapped bounds work the same way.
  float Range(float min, float max);
  // [min, max) without bias; returns min when max <= min... as the engine: for max < min,
  // the result lies in (max, min].
  int Range(int min, int max);
  Vector2 InsideUnitCircle();
  Vector3 InsideUnitSphere();
  Vector3 OnUnitSphere();

 private:
  uint32_t _s[4];
};

// The process-wide engine generator.
class Random {
 public:
  static void InitState(uint64_t seed);
  static float value();
  static float Range(float min, float max);
  static int Range(int min, int max);
  static Vector2 insideUnitCircle();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static RandomGenerator& generator();
};

}  // namespace Engine
