#pragma once
#include "platform/engine/Math.h"

namespace Korvelsoft {

struct MathUtil {
  // val to the nearest multiple of mul (halves to even), truncated toward zero.
  static int RoundTo(float val, float mul) {
    float r = Engine::Mathf::Round(val / mul) * mul;
    return static_cast<int>(r);
  }
};

}  // namespace Korvelsoft
