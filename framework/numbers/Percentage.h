#pragma once
#include "framework/numbers/MathUtil.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"

namespace Korvelsoft {

// A chance stored as a fraction and edited as a whole percent.
struct Percentage {
  static constexpr int MaxPercentage = 100;
  float chance = 0.5f;
  Percentage() = default;
  explicit Percentage(int percent) : chance(static_cast<float>(percent) / 100.0f) {}

  int Percent() const { return MathUtil::RoundToInt(chance * 100.0f); }
  void SetPercent(int value) { chance = static_cast<float>(value) / 100.0f; }
  // A draw of exactly 0 succeeds even at chance 0.
  bool Roll() const { return Engine::Random::value() <= chance; }
};

}  // namespace Korvelsoft
