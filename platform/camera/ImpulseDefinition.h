#pragma once

namespace Engine {

class ContentNode;

// The authored shape of a camera shake. The camera moves along the impulse's velocity,
// oscillating `frequency` times a second with `amplitude` world units per unit of velocity; it
// holds full strength for `duration` seconds, then fades to nothing over `decay` seconds.
struct ImpulseDefinition {
  float amplitude = 1;
  float frequency = 10;
  float duration = 0.2f;
  float decay = 0.3f;

  // {"amplitude": 0.5, "frequency": 12, "duration": 0.1, "decay": 0.4}; missing fields keep
  // their defaults; negative values are refused.
  static ImpulseDefinition Read(const ContentNode& node);
};

}  // namespace Engine
