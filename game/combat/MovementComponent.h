#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/vars/GameEvent.h"

namespace Engine {
class Rigidbody;
}

namespace Pitfray {

// Writes its body's velocity as own movement plus a fading external force (knock-back). A force
// starts at full strength, fades linearly to zero over its recover time and is announced as ended
// in the frame after it reached zero. A new force replaces the current one; forces never add up.
class MovementComponent : public Engine::Component {
 public:
  static constexpr const char* LOG_CATEGORY = "Movement";

  // Raised once when a force has faded out. Its listeners run from the last registered to the
  // first, like every game event.
  Engine::GameEvent ExternalForceEnded;
  Engine::Rigidbody* myRigidBody = nullptr;

  // Velocity = movementValue * moveSpeed + the current external force, on all three axes. The
  // external force reaches the body only through this call.
  void UpdateMovementVelocity(Engine::Vector3 movementValue, float moveSpeed);
  // Ignored while the multiplier is zero or negative. A recover time that is not positive is
  // replaced by one second, with a warning.
  void AddExternalForce(Engine::Vector3 velocity, float recoverTime);
  // Also cancels the current force; a force that was still fading is announced as ended at the
  // next frame update.
  void SetExternalForceMultiplier(float multiplier);
  // Reflects the current force and the body's velocity about `normal` (a unit vector). The fade
  // goes on from where it was, now scaling the reflected force.
  void Bounce(Engine::Vector3 normal);

  Engine::Vector3 externalForce() const { return _externalForce; }
  float externalForceLerp() const { return _externalForceLerp; }
  bool externalForceActive() const { return _externalForceActive; }
  float externalForceMultiplier() const { return _externalForceMultiplier; }

 protected:
  void Update() override;

 private:
  Engine::Vector3 _externalForce;
  float _recoverySpeed = 0.0f;
  float _externalForceLerp = 0.0f;
  Engine::Vector3 _initialExtraForce;
  bool _externalForceActive = false;
  float _externalForceMultiplier = 1.0f;
};

}  // namespace Pitfray
