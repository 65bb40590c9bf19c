#pragma once
#include "platform/physics/Collider.h"

namespace Engine {

// Standing upright (direction 1, the default) a capsule is a circle of its radius seen from
// above; lying along x or z it is a rounded bar of its height.
class CapsuleCollider final : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // 0 x, 1 y, 2 z
  ColliderShape shape() const override {
    ColliderShape s;
    s.kind = ColliderShapeKind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
  }
};

}  // namespace Engine
