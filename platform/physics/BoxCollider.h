#pragma once
#include "platform/physics/Collider.h"

namespace Engine {

// Its footprint on the ground plane: size.x by size.z, turned with the object's yaw.
class BoxCollider final : public Collider {
 public:
  Vector3 size = Vector3::one();
  ColliderShape shape() const override {
    ColliderShape s;
    s.kind = ColliderShapeKind::Box;
    s.center = center;
    s.size = size;
    return s;
  }
};

}  // namespace Engine
