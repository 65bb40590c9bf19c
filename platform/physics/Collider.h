#pragma once
#include <array>
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class b2Body;
class b2Fixture;

namespace Engine {

class PhysicsWorld;
class Rigidbody;

enum class ColliderShapeKind : uint8_t { Sphere, Capsule, Box };

// A collider's shape in its object's local space, before scaling.
struct ColliderShape {
  ColliderShapeKind kind = ColliderShapeKind::Sphere;
  Vector3 center;
  Vector3 size;       // box
  float radius = 0;   // sphere, capsule
  float height = 0;   // capsule
  int direction = 1;  // capsule axis: 0 x, 1 y, 2 z
  bool operator==(const ColliderShape& o) const {
    return kind == o.kind && center.x == o.center.x && center.y == o.center.y && center.z == o.center.z &&
           size.x == o.size.x && size.y == o.size.y && size.z == o.size.z && radius == o.radius &&
           height == o.height && direction == o.direction;
  }
};

enum class PhysicsBodyKind : uint8_t { None, Static, Kinematic, Dynamic };

// A collider's footprint as the simulation holds it, on the ground plane in world space (y is
// 0): a circle, or a convex polygon whose edges are rounded by `radius` (a box's skin, a lying
// capsule's ends).
struct ColliderOutline {
  static constexpr int kMaxVertices = 8;
  bool circle = true;
  Vector3 center;  // the circle's
  float radius = 0;
  int vertexCount = 0;
  std::array<Vector3, kMaxVertices> vertices{};
};

// A shape on the ground plane (the engine's x and z); heights are ignored by collision.
//
// Which body a collider lives on:
// - With a Rigidbody on its object or an ancestor (the nearest one wins), it is a fixture of
//   that rigid body's body and moves with it.
// - A child collider that moves relative to its rigid body (a weapon on a spinning holder)
//   gets a kinematic body of its own that follows its transform; its attachedRigidbody stays
//   the ancestor's. This is noticed by itself the first time the collider has moved; set
//   `movedByCode` to have it from the start.
// - Without a Rigidbody it gets a body of its own: static while it stays where it was made,
//   kinematic (driven to its transform every step, pushing what it meets) from the first
//   step at which its transform has moved, or from the start with `movedByCode`.
// So moving a collider by code always works; the flag only saves the first step.
//
// Colliders enter the simulation at the next physics step (or query) after they are enabled,
// at the pose their transform has then. Field changes (size, centre, isTrigger, material) are
// picked up at the next step; a change of scale only when the shape is rebuilt.
// Disabling the collider, or deactivating or destroying its object, takes it out at once and
// reports no exit.
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger = false;
  bool movedByCode = false;
  Vector3 center;
  float density = 1.0f;  // the mass of a rigid body comes from its colliders' areas and densities
  float friction = 0.6f;
  float bounciness = 0.0f;

  virtual ColliderShape shape() const = 0;

  // The nearest live Rigidbody on this object or an ancestor.
  Rigidbody* attachedRigidbody() const;
  // The kind of body that currently carries this collider (None while it is not simulated).
  PhysicsBodyKind bodyKind() const;
  // The collider's centre in world space.
  Vector3 worldCenter() const;
  // Its footprint as of the last physics step; false while it is not simulated.
  bool GetOutline(ColliderOutline& outline) const;

 protected:
  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;
  struct Material {
    float density = 0, friction = 0, bounciness = 0;
    bool isTrigger = false;
    bool operator==(const Material&) const = default;
  };

  PhysicsWorld* _physics = nullptr;
  b2Body* _body = nullptr;     // the body the fixture is on
  b2Body* _ownBody = nullptr;  // set when that body is this collider's own
  b2Fixture* _fixture = nullptr;
  Rigidbody* _attached = nullptr;
  ColliderShape _builtShape;
  Material _builtMaterial;
  int _builtLayer = 0;
  // Pose the fixture was built for: the transform's world pose for own bodies, the offset in
  // the rigid body's frame for fixtures of a rigid body.
  Vector3 _syncedPosition;
  Quaternion _syncedRotation;
  float _relX = 0, _relY = 0, _relAngle = 0;
  int32_t _index = -1;         // in the physics world's collider list
  int32_t _triggerIndex = -1;  // in its trigger list
  bool _registered = false;
  bool _dirty = false;
  bool _movesRelative = false;  // has moved relative to its rigid body: own kinematic body
  bool _moved = false;          // an own body that has moved: kinematic from then on
};

}  // namespace Engine
