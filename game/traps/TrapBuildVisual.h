#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {
class GameObject;
class LineRenderer;
class Transform;
}  // namespace Engine

namespace Pitfray {

// The marker of one build point: a ring on the trigger spot, a ghost of a trap on the trap spot
// and a line between them. The three parts are objects of the marker's own tree.
class TrapBuildVisual : public Engine::Component {
 public:
  Engine::Transform* trapGhost = nullptr;
  Engine::Transform* buildPoint = nullptr;
  Engine::LineRenderer* connectionLine = nullptr;
  // Optional, under the ghost: which kind the point takes, shown by the one that matches it (a
  // trap spot above the ground is a wall point, as the build points decide).
  Engine::GameObject* floorIcon = nullptr;
  Engine::GameObject* wallIcon = nullptr;
  // Fractions of the line's length cut off at the trigger end and at the trap end.
  float startLerp = 0.1f;
  float endLerp = 0.1f;

  void SetUpBuildVisuals(Engine::Vector3 triggerPos, Engine::Vector3 trapPos);
  void SetUpConnectionLine();
  // Once a trap stands on the point, later breaks show the ring and the line but no ghost.
  void SetActive(bool state);
  void SetHasBuildTrap() { _haveTrap = true; }
  bool haveTrap() const { return _haveTrap; }

 private:
  bool _haveTrap = false;
};

}  // namespace Pitfray
