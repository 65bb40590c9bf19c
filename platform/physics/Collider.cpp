#include "platform/physics/Collider.h"

#include <box2d/box2d.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace Engine {

Collider::~Collider() {
  if (_registered && _physics) _physics->RemoveCollider(*this);
}

void Collider::OnEnable() {
  world().GetModule<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
  if (_physics) _physics->RemoveCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (_registered && _fixture) return _attached;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
    if (rb && rb->isActiveAndEnabled()) return rb;
  }
  return nullptr;
}

PhysicsBodyKind Collider::bodyKind() const {
  if (!_body) return PhysicsBodyKind::None;
  switch (_body->GetType()) {
    case b2_staticBody:
      return PhysicsBodyKind::Static;
    case b2_kinematicBody:
      return PhysicsBodyKind::Kinematic;
    case b2_dynamicBody:
      return PhysicsBodyKind::Dynamic;
  }
  return PhysicsBodyKind::None;
}

Vector3 Collider::worldCenter() const {
  return transform().TransformPoint(center);
}

}  // namespace Engine
