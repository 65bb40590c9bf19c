#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

// Draws a copy of the object's graphic behind it, offset and in one colour: a drop shadow.
class Shadow : public Component {
 public:
  Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  // In the canvas's units; y up.
  Vector2 effectDistance{1.0f, -1.0f};
  // The graphic's own alpha multiplies the effect's.
  bool useGraphicAlpha = true;
};

}  // namespace Engine
