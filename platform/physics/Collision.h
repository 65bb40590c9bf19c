#pragma once
#include "platform/engine/Math.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point;
  Vector3 normal;  // points out of the other collider, toward this one
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
  float separation = 0.0f;  // negative while penetrating
};

// What a component is told when its collider begins to touch another. Everything here is
// about the other side, seen from the receiver.
struct Collision {
  static constexpr int kMaxContacts = 2;

  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;    // the other collider's rigid body, or null
  GameObject* gameObject = nullptr;  // the other collider's object
  Transform* transform = nullptr;    // the other rigid body's transform, else the collider's
  Vector3 relativeVelocity;          // the other body's velocity minus the receiver's
  int contactCount = 0;
  ContactPoint contacts[kMaxContacts];

  const ContactPoint& GetContact(int index) const { return contacts[index]; }
};

}  // namespace Engine
