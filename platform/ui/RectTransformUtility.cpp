/*
 * Holds no state: each screen-to-rectangle call builds a RectanglePlane for that one conversion,
 * and the way back to the screen goes through ScreenRay. The containment test and the screen
 * bounds are built on those two directions. Callers must pass the same camera to both for the
 * results to agree.
 */
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectanglePlane.h"
#include "platform/ui/ScreenRay.h"

namespace Engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector3& worldPoint) {
  return RectanglePlane(rect, cam).ScreenPointToWorldPoint(screenPoint, worldPoint);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector2& localPoint) {
  return RectanglePlane(rect, cam).ScreenPointToLocalPoint(screenPoint, localPoint);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* cam) {
  // Scaled to nothing (a panel closed by its hide tween) it covers no point. The inverse mapping
  // would send every point to the local origin, which lies inside the rectangle.
  const Vector3 scale = rect.transform().lossyScale();
  if (scale.x == 0.0f || scale.y == 0.0f) return false;
  Vector2 local;
  // The conversion has to succeed before the local point counts: on failure it is zero, which is
  // the pivot and usually lies inside the rectangle.
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local) && rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 worldPoint) {
  return ScreenRay::Project(cam, worldPoint);
}

Rect RectTransformUtility::GetScreenRect(const RectTransform& rect, const Camera* cam) {
  Vector3 corners[4];
  rect.GetWorldCorners(corners);
  Vector2 lo = WorldToScreenPoint(cam, corners[0]), hi = lo;
  // Rotation can make any corner the outermost, so all four are compared. A square of side 10
  // turned by 45 degrees on an overlay covers about 14.1 by 14.1.
  for (int i = 1; i < 4; ++i) {
    Vector2 p = WorldToScreenPoint(cam, corners[i]);
    lo = {Mathf::Min(lo.x, p.x), Mathf::Min(lo.y, p.y)};
    hi = {Mathf::Max(hi.x, p.x), Mathf::Max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace Engine
