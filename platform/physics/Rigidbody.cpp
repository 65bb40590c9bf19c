/*
 * Keeps each setting on the component and copies it into the Box2D body when there is one, so
 * setters also work before the body exists. Enabling hands the component to PhysicsWorld, and
 * disabling or destroying it takes it out.
 */
#include "platform/physics/Rigidbody.h"

#include <box2d/box2d.h>

#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {

namespace {
bool IsDynamic(const b2Body* body) {
  return body && body->GetType() == b2_dynamicBody;
}
}  // namespace

Rigidbody::~Rigidbody() {
  if (_registered && _physics) _physics->RemoveRigidbody(*this);
}

void Rigidbody::OnEnable() {
  world().GetModule<PhysicsWorld>().AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
  if (_physics) _physics->RemoveRigidbody(*this);
  _velocity = Vector3::zero();
  _angularVelocity = Vector3::zero();
}

// Box2D holds only the plane: after SetVelocity({1, 5, 2}) a dynamic body has (1, 2), and the 5
// comes back from _velocity.
Vector3 Rigidbody::velocity() const {
  if (!IsDynamic(_body)) return _velocity;
  b2Vec2 v = _body->GetLinearVelocity();
  return {v.x, _velocity.y, v.y};
}

void Rigidbody::SetVelocity(Vector3 v) {
  _velocity = v;
  if (IsDynamic(_body)) _body->SetLinearVelocity(b2Vec2(v.x, v.z));
}

// Yaw has the opposite sign in Box2D: a y of 2 is set as -2 and negated again here.
Vector3 Rigidbody::angularVelocity() const {
  if (!IsDynamic(_body)) return _angularVelocity;
  return {_angularVelocity.x, -_body->GetAngularVelocity(), _angularVelocity.z};
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  _angularVelocity = w;
  // A body with fixed rotation would still integrate an angular velocity it was given.
  if (IsDynamic(_body) && !_body->IsFixedRotation()) _body->SetAngularVelocity(-w.y);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == _isKinematic) return;
  if (IsDynamic(_body)) {
    // Once the body stops being dynamic, velocity() reads _velocity, which would otherwise still
    // hold the last value set.
    b2Vec2 v = _body->GetLinearVelocity();
    _velocity.x = v.x;
    _velocity.z = v.y;
  }
  _isKinematic = kinematic;
  // Applied at the next step, with the other structural changes.
  if (_registered && _physics) _physics->MarkDirty(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
  _constraints = c;
  // FreezeRotation (112) contains the y bit (32), so it fixes rotation too; position flags have no
  // effect here.
  if (_body) _body->SetFixedRotation(HasConstraint(c, RigidbodyConstraints::FreezeRotationY));
}

void Rigidbody::SetDrag(float d) {
  _drag = d;
  if (_body) _body->SetLinearDamping(d);
}

void Rigidbody::SetAngularDrag(float d) {
  _angularDrag = d;
  if (_body) _body->SetAngularDamping(d);
}

float Rigidbody::mass() const {
  // Colliders still waiting for the next step would otherwise be missing from the mass.
  if (_registered && _physics) _physics->BuildPending();
  return _body ? _body->GetMass() : 0.0f;
}

}  // namespace Engine
