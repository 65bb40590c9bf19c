#pragma once
#include "platform/engine/Math.h"

namespace Engine {
class ImpulseSource;
}

namespace Pitfray {

// Short camera shakes through impulse sources of the virtual camera.
class CameraShakeSystem {
 public:
  // With the source's own authored settings.
  static void ShakeCamera(Engine::ImpulseSource& source);
  // At `position`, straight down.
  static void ShakeCamera(Engine::ImpulseSource& source, Engine::Vector3 position);
  // A missing source shakes nothing.
  static void ShakeCamera(Engine::ImpulseSource* source) {
    if (source) ShakeCamera(*source);
  }
  static void ShakeCamera(Engine::ImpulseSource* source, Engine::Vector3 position) {
    if (source) ShakeCamera(*source, position);
  }
};

}  // namespace Pitfray
