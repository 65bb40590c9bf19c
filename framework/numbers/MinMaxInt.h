#pragma once
#include <climits>

#include "framework/numbers/MathUtil.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"

namespace Korvelsoft {

// An int range; a random draw includes min and excludes max (GetRandomInclusive takes both).
struct MinMaxInt {
  int min = 0;
  int max = 0;
  MinMaxInt() = default;
  MinMaxInt(int min_, int max_) : min(min_), max(max_) {}

  int GetRandom() const { return Engine::Random::Range(min, max); }
  operator int() const { return GetRandom(); }
  int GetRandomInclusive() const {
    if (max < INT_MAX) return Engine::Random::Range(min, max + 1);
    // At int's maximum there is no max + 1 to exclude: draw from [min - 1, max) and shift it.
    if (min > INT_MIN) return Engine::Random::Range(min - 1, max) + 1;
    return static_cast<int>(Engine::Random::generator().NextUInt());  // every int
  }
  int Clamp(int v) const { return v < min ? min : (v > max ? max : v); }
  // Single precision and no limit on t before the rounding; the clamp bounds the result.
  int Lerp(float t) const {
    float v = (static_cast<float>(min) - static_cast<float>(min) * t) + static_cast<float>(max) * t;
    return Clamp(MathUtil::RoundToInt(v));
  }
  bool CheckBounds(int v) const { return min <= v && v <= max; }
};

}  // namespace Korvelsoft
