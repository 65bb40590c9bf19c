/*
 * Bridges screen and world points, treating a null camera as an overlay where world x and y are
 * already screen pixels.
 */
#include "platform/ui/ScreenRay.h"

#include "platform/camera/Camera.h"

namespace Engine {

ScreenRay ScreenRay::From(const Camera* cam, Vector2 screenPoint) {
  ScreenRay ray;
  if (cam) {
    Ray r = cam->ScreenPointToRay(screenPoint);
    ray.origin = r.origin;
    ray.direction = r.direction;
    ray.fromCamera = true;
  } else {
    // The direction and fromCamera keep their defaults: straight along z, no camera.
    ray.origin = {screenPoint.x, screenPoint.y, 0};
  }
  return ray;
}

Vector2 ScreenRay::Project(const Camera* cam, Vector3 worldPoint) {
  if (!cam) return {worldPoint.x, worldPoint.y};
  Vector3 p = cam->WorldToScreenPoint(worldPoint);
  return {p.x, p.y};
}

}  // namespace Engine
