#pragma once
#include "platform/physics/Collider.h"

namespace Engine {

// A circle on the ground plane; the radius is scaled by the largest of the object's scales.
class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;
  ColliderShape shape() const override {
    ColliderShape s;
    s.kind = ColliderShapeKind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
  }
};

}  // namespace Engine
