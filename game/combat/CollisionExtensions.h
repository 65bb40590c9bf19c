#pragma once
#include <string>

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace Pitfray {

class CollisionExtensions {
 public:
  // Whether the other collider of the collision carries `tag`.
  static bool CompareTag(const Engine::Collision& col, const std::string& tag) {
    return col.collider && col.collider->CompareTag(tag);
  }
};

}  // namespace Pitfray
