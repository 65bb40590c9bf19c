#pragma once
#include "platform/engine/Math.h"
#include "platform/ui/RectanglePlane.h"

namespace Engine {
class Canvas;
}

namespace Pitfray {

class Utils {
 public:
  // The world-space x and y at which a screen point lies on the canvas.
  static Engine::Vector2 ConvertScreenPoint(Engine::Canvas& parentCanvas, Engine::Vector2 screenPoint);
  // The same for many points while the canvas and its camera stand still: `plane` is the canvas's
  // RectanglePlane::OfCanvas, taken once.
  static Engine::Vector2 ConvertScreenPoint(Engine::Canvas& parentCanvas, const Engine::RectanglePlane& plane,
                                            Engine::Vector2 screenPoint);
  // The push for a victim at `incoming` hit from a source at `point`: horizontal, from the source
  // toward the victim, of length `force`; zero when the two share x and z.
  static Engine::Vector3 GetKnockbackVelocity(Engine::Vector3 point, Engine::Vector3 incoming, float force);
  // Bit (layer modulo 32) of the mask.
  static bool LayerIsPartOfLayerMask(int layer, int layerMask) {
    return ((static_cast<unsigned>(layerMask) >> (static_cast<unsigned>(layer) & 31u)) & 1u) != 0;
  }
  static bool LayerIsNotPartOfLayerMask(int layer, int layerMask) {
    return !LayerIsPartOfLayerMask(layer, layerMask);
  }
};

}  // namespace Pitfray
