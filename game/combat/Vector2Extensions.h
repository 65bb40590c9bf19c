#pragma once
#include "platform/engine/Math.h"

namespace Pitfray {

class Vector2Extensions {
 public:
  static Engine::Vector3 ToVector3(Engine::Vector2 v, float z) { return {v.x, v.y, z}; }
  // A stick or screen direction onto the ground plane: (x, y) becomes (x, 0, y).
  static Engine::Vector3 ToXZ(Engine::Vector2 v) { return {v.x, 0.0f, v.y}; }
};

}  // namespace Pitfray
