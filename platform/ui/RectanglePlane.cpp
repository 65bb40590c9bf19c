/*
 * Intersects the line through a screen point with a rectangle's plane, then maps the hit into the
 * rectangle's local space. The camera view, normal and plane point are captured at construction
 * and reused for each conversion. The rectangle itself is held by pointer, so it must outlive this
 * object.
 */
#include "platform/ui/RectanglePlane.h"

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

RectanglePlane::RectanglePlane(const RectTransform& rect, const Camera* cam)
    : _rect(&rect),
      _fromCamera(cam != nullptr),
      _view(cam ? cam->view() : CameraView{}),
      _normal(rect.transform().rotation() * Vector3::back()),
      _onPlane(rect.transform().position()) {}

RectanglePlane RectanglePlane::OfCanvas(Canvas& canvas) {
  return RectanglePlane(canvas.rectTransform(), canvas.eventCamera());
}

bool RectanglePlane::ScreenPointToWorldPoint(Vector2 screenPoint, Vector3& worldPoint) const {
  worldPoint = Vector3::zero();
  Vector3 origin(screenPoint.x, screenPoint.y, 0);
  Vector3 direction(0, 0, 1);
  if (_fromCamera) {
    const Ray ray = _view.ScreenPointToRay(screenPoint);
    origin = ray.origin;
    direction = ray.direction;
  }
  const float facing = Vector3::Dot(direction, _normal);
  // A line almost parallel to the plane has no usable crossing, and dividing by so small a number
  // would blow up.
  if (std::fabs(facing) < 1e-6f) return false;
  // The normal's sign cancels out. For an overlay plane at z 5 facing back, the products are -5
  // and -1, so t is 5.
  const float t = Vector3::Dot(_onPlane - origin, _normal) / facing;
  // An overlay has no eye: the whole line through the screen point counts.
  if (_fromCamera && t < 0) return false;
  worldPoint = origin + direction * t;
  return true;
}

bool RectanglePlane::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const {
  localPoint = Vector2::zero();
  Vector3 world;
  if (!ScreenPointToWorldPoint(screenPoint, world)) return false;
  const Vector3 local = _rect->transform().InverseTransformPoint(world);
  localPoint = {local.x, local.y};
  return true;
}

}  // namespace Engine
