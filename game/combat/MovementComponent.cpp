/*
 * Adds a fading push to the steered velocity. AddExternalForce starts it at full strength and
 * wakes Update, which shrinks it linearly and then raises ExternalForceEnded.
 * UpdateMovementVelocity adds whatever is left when it is called.
 */
#include "game/combat/MovementComponent.h"

#include "framework/logging/DevLog.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"

namespace Pitfray {

using Engine::Vector3;

void MovementComponent::UpdateMovementVelocity(Vector3 movementValue, float moveSpeed) {
  if (myRigidBody) myRigidBody->SetVelocity(movementValue * moveSpeed + _externalForce);
}

void MovementComponent::AddExternalForce(Vector3 velocity, float recoverTime) {
  if (_externalForceMultiplier < Engine::Mathf::Epsilon) return;
  // The negated test also catches NaN; Update divides by this value.
  if (!(recoverTime > 0.0f)) {
    Korvelsoft::DevLog::LogWarning(LOG_CATEGORY, "<size=25>Recover Time SHALL NEVER BE 0!</size>");
    recoverTime = 1.0f;
  }
  _externalForce = _initialExtraForce = velocity * _externalForceMultiplier;
  _recoverySpeed = recoverTime;
  _externalForceLerp = 1.0f;
  _externalForceActive = true;
  WakeFrameHooks(Engine::kUpdateHook);
}

void MovementComponent::SetExternalForceMultiplier(float multiplier) {
  _externalForceMultiplier = multiplier;
  _externalForce = Vector3::zero();
  // The active flag is left alone, so a force cut short still gets its end raised.
  _externalForceLerp = 0.0f;
}

void MovementComponent::Bounce(Vector3 normal) {
  _externalForce = Vector3::Reflect(_externalForce, normal);
  _initialExtraForce = _externalForce;
  if (myRigidBody) myRigidBody->SetVelocity(Vector3::Reflect(myRigidBody->velocity(), normal));
}

void MovementComponent::Update() {
  if (_externalForceLerp > 0.0f) {
    // With a recovery time of 0.5, a force of 6 is down to 3 after 0.25 seconds.
    _externalForceLerp -= Engine::Time::deltaTime() / _recoverySpeed;
    _externalForce = Vector3::Lerp(Vector3::zero(), _initialExtraForce, _externalForceLerp);
  } else if (_externalForceActive) {
    // Cleared before raising, so a listener that adds a new force keeps its flag and the hook
    // awake.
    _externalForceActive = false;
    ExternalForceEnded.Raise();
  }
  // Nothing fades and nothing is left to announce until the next force.
  if (!(_externalForceLerp > 0.0f) && !_externalForceActive) IdleFrameHooks(Engine::kUpdateHook);
}

}  // namespace Pitfray
