#pragma once
#include "platform/camera/CameraView.h"
#include "platform/engine/Math.h"

namespace Engine {

class Camera;
class Canvas;
class RectTransform;

// A UI rectangle's plane and the camera it is seen through (null for screen overlays), as they
// are at one moment: for converting many screen points onto one rectangle with the pose worked
// out once. RectTransformUtility's conversions go through it, so both give the same results.
class RectanglePlane {
 public:
  RectanglePlane(const RectTransform& rect, const Camera* cam);
  // A canvas's own rectangle, seen through the camera its events come through (an overlay has
  // none): where screen points land on it.
  static RectanglePlane OfCanvas(Canvas& canvas);

  // Where the screen point meets the plane, in world space. False when the plane is edge-on to
  // the view or behind the camera; the point is zero then.
  bool ScreenPointToWorldPoint(Vector2 screenPoint, Vector3& worldPoint) const;
  // The same point in the rectangle's local space; zero on failure.
  bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;

 private:
  const RectTransform* _rect;
  bool _fromCamera;
  CameraView _view;
  Vector3 _normal;
  Vector3 _onPlane;
};

}  // namespace Engine
