/*
 * Gives drawable elements their rectangle, canvas, hit test and final colour. Canvas and group
 * state is looked up through the ancestors on each call, so reparenting or toggling a group needs
 * no notification; only the RectTransform pointer is cached.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITween.h"

namespace Engine {

RectTransform& Graphic::rectTransform() {
  if (!_rect) {
    _rect = gameObject().GetComponent<RectTransform>();
    if (!_rect) _rect = &gameObject().AddComponent<RectTransform>();
  }
  return *_rect;
}

const RectTransform* Graphic::rectTransformOrNull() const {
  // A const call can't add the component, so before the cache is filled this may return null.
  return _rect ? _rect : gameObject().GetComponent<RectTransform>();
}

void Graphic::Awake() {
  rectTransform();
  UITween::RegisterProperties();
}

Canvas* Graphic::canvas() const {
  // A disabled canvas hides what it holds, nested canvases included.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) return c->isActiveAndEnabled() ? c : nullptr;
  return nullptr;
}

bool Graphic::IsRaycastable() const {
  if (!raycastTarget || !isActiveAndEnabled()) return false;
  Canvas* c = canvas();
  // Both the nearest canvas and its root must accept the pointer; either one can switch the
  // graphic off.
  if (!c || !c->rootCanvas().raycastEnabled || !c->raycastEnabled) return false;
  return CanvasGroup::BlocksRaycasts(gameObject());
}

Color Graphic::drawColor() const {
  Color c = color;
  c.a *= CanvasGroup::GroupAlpha(gameObject());
  return c;
}

}  // namespace Engine
