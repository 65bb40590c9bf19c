#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

class Canvas;
class RectTransform;

// Something a canvas draws: a coloured rectangle (images) or glyphs (texts). Graphics are what
// the pointer hits; buttons and other handlers receive events through the graphics below them.
class Graphic : public Component {
 public:
  Color color = Color::white();
  // Whether the pointer can hit this graphic (and so be blocked by it).
  bool raycastTarget = true;

  RectTransform& rectTransform();
  const RectTransform* rectTransformOrNull() const;
  // The nearest canvas this graphic lies in, or null when there is none or it is disabled (then
  // the graphic is not drawn).
  Canvas* canvas() const;
  // Active, enabled, a raycast target on a canvas that takes the pointer, and under no canvas
  // group that lets the pointer through.
  bool IsRaycastable() const;
  // The colour to draw: `color` with the alpha of the enclosing canvas groups applied.
  Color drawColor() const;

 protected:
  void Awake() override;

 private:
  RectTransform* _rect = nullptr;
};

}  // namespace Engine
