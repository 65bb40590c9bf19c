/*
 * Works out where a screen point lies on a canvas in world space and which way a hit pushes its
 * victim.
 */
#include "game/combat/Utils.h"

#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Pitfray {

using Engine::Vector2;
using Engine::Vector3;

Vector2 Utils::ConvertScreenPoint(Engine::Canvas& parentCanvas, Vector2 screenPoint) {
  return ConvertScreenPoint(parentCanvas, Engine::RectanglePlane::OfCanvas(parentCanvas), screenPoint);
}

Vector2 Utils::ConvertScreenPoint(Engine::Canvas& parentCanvas, const Engine::RectanglePlane& plane,
                                  Vector2 screenPoint) {
  Vector2 local;  // stays zero when the conversion fails
  plane.ScreenPointToLocalPoint(screenPoint, local);
  // After a failed conversion this yields the canvas's own origin.
  const Vector3 world = parentCanvas.transform().TransformPoint(Vector3(local.x, local.y, 0.0f));
  return {world.x, world.y};
}

Vector3 Utils::GetKnockbackVelocity(Vector3 point, Vector3 incoming, float force) {
  Vector3 direction = incoming - point;
  // Dropped before normalising, so a height difference does not weaken the push: from (0, 2, 0) to
  // (3, 0, 4) with force 10 gives (6, 0, 8).
  direction.y = 0.0f;
  return direction.normalized() * force;
}

}  // namespace Pitfray
