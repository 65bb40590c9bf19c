#pragma once
#include "platform/camera/ImpulseDefinition.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

// Emits camera shakes of an authored shape. Every listening virtual camera of the world
// feels them, wherever they come from.
class ImpulseSource : public Component {
 public:
  ImpulseDefinition impulseDefinition;
  Vector3 defaultVelocity{0, -1, 0};

  // At this object's position with the default velocity.
  void GenerateImpulse();
  void GenerateImpulse(Vector3 velocity);
  void GenerateImpulseWithForce(float force);
  void GenerateImpulse(Vector3 position, Vector3 velocity);
};

}  // namespace Engine
