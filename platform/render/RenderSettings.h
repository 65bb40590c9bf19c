#pragma once
#include "platform/engine/Math.h"

namespace Engine {

// Scene-wide drawing values, process-wide like the platform's.
struct RenderSettings {
  // Light every surface gets from the surroundings.
  static inline Color ambientLight{0.42f, 0.45f, 0.52f, 1.0f};
  // What the screen is cleared to before a frame.
  static inline Color backgroundColor{0.07f, 0.08f, 0.10f, 1.0f};
  // Light direction (travelling) when the scene has no Light: from above-left, slightly behind.
  static inline Vector3 defaultLightDirection{0.45f, -0.82f, -0.35f};
};

}  // namespace Engine
