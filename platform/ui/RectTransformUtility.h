#pragma once
#include "platform/engine/Math.h"

namespace Engine {

class Camera;
class RectTransform;

// Conversions between screen points and UI rectangles. `cam` is the camera the rectangle's
// canvas is seen through: null for screen overlays, whose world units are screen pixels.
class RectTransformUtility {
 public:
  // Where the screen point meets the rectangle's plane, in world space. False when the plane is
  // edge-on to the view or behind the camera.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                 const Camera* cam, Vector3& worldPoint);
  // The same point in the rectangle's local space (its pivot is the origin). On failure the
  // local point is zero.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                 const Camera* cam, Vector2& localPoint);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* cam);
  static Vector2 WorldToScreenPoint(const Camera* cam, Vector3 worldPoint);
  // The axis-aligned screen rectangle the element covers.
  static Rect GetScreenRect(const RectTransform& rect, const Camera* cam);
};

}  // namespace Engine
