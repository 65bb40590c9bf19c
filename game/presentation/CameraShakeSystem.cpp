/*
 * Passes shakes on to an impulse source, either as it is set up or with a position and downward
 * unit vector.
 */
#include "game/presentation/CameraShakeSystem.h"

#include "platform/camera/ImpulseSource.h"

namespace Pitfray {

void CameraShakeSystem::ShakeCamera(Engine::ImpulseSource& source) {
  source.GenerateImpulse();
}

void CameraShakeSystem::ShakeCamera(Engine::ImpulseSource& source, Engine::Vector3 position) {
  source.GenerateImpulse(position, Engine::Vector3(0, -1, 0));
}

}  // namespace Pitfray
