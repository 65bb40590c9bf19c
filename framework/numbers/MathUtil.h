#pragma once
#include <climits>

#include "platform/engine/Math.h"

namespace Korvelsoft {

struct MathUtil {
  // The platform's conversion to int: toward zero, and int's minimum for NaN and for values out
  // of range (where a C++ cast is undefined).
  static int ToInt(double v) { return v > -2147483649.0 && v < 2147483648.0 ? static_cast<int>(v) : INT_MIN; }
  // The engine's rounding to int: halves to the even neighbour, then converted as ToInt.
  static int RoundToInt(float v) { return ToInt(Engine::Mathf::Round(v)); }

  // a + b, held at int's bounds instead of overflowing (coin totals near the maximum).
  static int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : static_cast<int>(sum));
  }

  // val to the nearest multiple of mul (halves to even), truncated toward zero.
  static int RoundTo(float val, float mul) { return ToInt(static_cast<float>(RoundToInt(val / mul)) * mul); }
};

}  // namespace Korvelsoft
