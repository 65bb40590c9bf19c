#pragma once
#include "platform/engine/Math.h"

namespace Pitfray {

// The bot plans on the ground: heights do not matter to where it walks or throws.
inline Engine::Vector3 Flat(Engine::Vector3 v) {
  return {v.x, 0.0f, v.z};
}

inline float FlatDistance(Engine::Vector3 a, Engine::Vector3 b) {
  return Flat(a - b).magnitude();
}

}  // namespace Pitfray
