#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class b2Body;

namespace Engine {

class Collider;
class PhysicsWorld;

enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<int>(a) &
                                           static_cast<int>(RigidbodyConstraints::FreezeAll));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

// A body that the simulation moves on the ground plane. Dynamic bodies write their position
// and yaw back to the transform after every step; kinematic ones follow their transform.
// Velocity is read and written in world x, y, z: the vertical part is stored and read back but
// moves nothing, since heights are not simulated. Only yaw turns: rotation about y is the
// only rotation there is to freeze (FreezeRotationY, or FreezeRotation). Bodies never sleep.
// Writing the transform moves the body at the next step (a teleport for dynamic bodies).
// A body taken out of the simulation (deactivated) comes back at rest.
class Rigidbody final : public Component {
 public:
  ~Rigidbody() override;

  Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  // Radians per second about the world axes, as the engine reports it; only y is simulated.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 w);

  bool isKinematic() const { return _isKinematic; }
  // Kept contacts stay reported once: touching pairs never enter again for this.
  void SetIsKinematic(bool kinematic);

  RigidbodyConstraints constraints() const { return _constraints; }
  void SetConstraints(RigidbodyConstraints c);

  float drag() const { return _drag; }
  void SetDrag(float d);
  float angularDrag() const { return _angularDrag; }
  void SetAngularDrag(float d);

  // From the colliders' areas and densities; brings the body into the simulation if needed.
  float mass() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* _physics = nullptr;
  b2Body* _body = nullptr;
  std::vector<Collider*> _colliders;  // fixtures of this body
  Vector3 _velocity;                  // what was set; x and z are the body's while dynamic
  Vector3 _angularVelocity;
  RigidbodyConstraints _constraints = RigidbodyConstraints::None;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  bool _isKinematic = false;
  Vector3 _syncedPosition;  // the transform's pose as last written or read by the simulation
  Quaternion _syncedRotation;
  float _stepAngle = 0;  // body angle and position before the step
  float _stepX = 0, _stepZ = 0;
  int32_t _index = -1;
  bool _registered = false;
  bool _dirty = false;
};

}  // namespace Engine
