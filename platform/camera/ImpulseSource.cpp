/*
 * Reduces the shorter calls to one position and velocity, then adds the impulse to the world's
 * CameraModule, stamped with that module's own time.
 */
#include "platform/camera/ImpulseSource.h"

#include "platform/camera/CameraModule.h"
#include "platform/engine/GameObject.h"

namespace Engine {

void ImpulseSource::GenerateImpulse() {
  GenerateImpulse(transform().position(), defaultVelocity);
}

void ImpulseSource::GenerateImpulse(Vector3 velocity) {
  GenerateImpulse(transform().position(), velocity);
}

// A force of 2 turns the velocity (0, -1, 0) into (0, -2, 0).
void ImpulseSource::GenerateImpulseWithForce(float force) {
  GenerateImpulse(transform().position(), defaultVelocity * force);
}

void ImpulseSource::GenerateImpulse(Vector3 position, Vector3 velocity) {
  CameraModule& m = world().GetModule<CameraModule>();
  m.impulses().Add(impulseDefinition, position, velocity, m.now());
}

}  // namespace Engine
