#pragma once
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"

namespace Korvelsoft {

// A float range; a random draw includes both ends.
struct MinMaxFloat {
  float min = 0;
  float max = 0;
  MinMaxFloat() = default;
  MinMaxFloat(float min_, float max_) : min(min_), max(max_) {}

  float GetRandom() const { return Engine::Random::Range(min, max); }
  // A new draw at every conversion, as designers expect of a range used as a number.
  operator float() const { return GetRandom(); }
  float Clamp(float v) const { return Engine::Mathf::Clamp(v, min, max); }
  float Lerp(float t) const { return min + (max - min) * Engine::Mathf::Clamp01(t); }
  float InverseLerp(float v) const { return min == max ? 0.0f : Engine::Mathf::Clamp01((v - min) / (max - min)); }
  bool CheckBounds(float v) const { return min <= v && v <= max; }
};

}  // namespace Korvelsoft
