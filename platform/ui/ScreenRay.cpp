#include "platform/ui/ScreenRay.h"

namespace Engine {

ScreenRay ScreenRay::From(const Camera* cam, Vector2 screenPoint) {
  ScreenRay ray;
  ray.origin = {screenPoint.x, screenPoint.y, 0};
  return ray;
}

Vector2 ScreenRay::Project(const Camera* cam, Vector3 worldPoint) { return {worldPoint.x, worldPoint.y}; }

}  // namespace Engine
