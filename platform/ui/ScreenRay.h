#pragma once
#include "platform/engine/Math.h"

namespace Engine {

class Camera;

// The line of sight through a screen point: from a camera, or, for screen overlays (no camera),
// straight into the screen from the point itself.
struct ScreenRay {
  Vector3 origin;
  Vector3 direction{0, 0, 1};
  bool fromCamera = false;

  static ScreenRay From(const Camera* cam, Vector2 screenPoint);
  // Screen point of a world point as seen through `cam` (overlays: its x and y).
  static Vector2 Project(const Camera* cam, Vector3 worldPoint);
};

}  // namespace Engine
