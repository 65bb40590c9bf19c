/*
 * Ties a component's enabling and disabling to the physics world's collider list, and answers
 * where and how the collider is simulated. The body, fixture and attached rigid body read here are
 * written by PhysicsWorld when it builds or removes the collider. Enabling only queues that build,
 * so until it happens the answers come from the transform hierarchy, or are None or false.
 */
#include "platform/physics/Collider.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace Engine {

// The world's lists hold raw pointers, so a collider that dies while registered must leave them
// first.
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
  // The cached owner counts only while a fixture exists; before that the parents are searched,
  // nearest first.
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

namespace Engine {

bool Collider::GetOutline(ColliderOutline& outline) const {
  if (!_fixture || !_body) return false;
  const b2Transform& xf = _body->GetTransform();
  const b2Shape* shape = _fixture->GetShape();
  if (shape->GetType() == b2Shape::e_circle) {
    const auto* c = static_cast<const b2CircleShape*>(shape);
    const b2Vec2 p = b2Mul(xf, c->m_p);
    outline.circle = true;
    outline.center = {p.x, 0.0f, p.y};
    outline.radius = c->m_radius;
    outline.vertexCount = 0;
    return true;
  }
  if (shape->GetType() != b2Shape::e_polygon) return false;
  const auto* poly = static_cast<const b2PolygonShape*>(shape);
  outline.circle = false;
  outline.radius = poly->m_radius;
  outline.vertexCount = std::min(poly->m_count, ColliderOutline::kMaxVertices);
  b2Vec2 sum(0, 0);
  for (int i = 0; i < outline.vertexCount; ++i) {
    const b2Vec2 p = b2Mul(xf, poly->m_vertices[i]);
    outline.vertices[static_cast<size_t>(i)] = {p.x, 0.0f, p.y};
    sum += p;
  }
  // The centre is the average of the corners; the lower bound of 1 avoids dividing by zero.
  const float n = static_cast<float>(std::max(outline.vertexCount, 1));
  outline.center = {sum.x / n, 0.0f, sum.y / n};
  return true;
}

}  // namespace Engine
