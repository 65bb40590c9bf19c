/*
 * Turns pointer events into two flags and derives the visual state from them whenever it is asked
 * for. Because the state isn't stored, a change to interactable or to an enclosing canvas group
 * shows at the next query.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Engine {

bool Selectable::IsInteractable() const {
  return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

Selectable::SelectionState Selectable::currentSelectionState() const {
  // The order sets the priority: disabled hides hover and press. A press dragged off the control
  // shows Normal, and shows Pressed again if the pointer returns while still held.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (_pointerDown && _pointerInside) return SelectionState::Pressed;
  if (_pointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Color Selectable::stateColor() const {
  Color c;
  switch (currentSelectionState()) {
    case SelectionState::Normal:
      c = colors.normalColor;
      break;
    case SelectionState::Highlighted:
      c = colors.highlightedColor;
      break;
    case SelectionState::Pressed:
      c = colors.pressedColor;
      break;
    case SelectionState::Disabled:
      c = colors.disabledColor;
      break;
  }
  return c * colors.colorMultiplier;
}

void Selectable::OnPointerEnter(const PointerEventData&) {
  _pointerInside = true;
}
void Selectable::OnPointerExit(const PointerEventData&) {
  _pointerInside = false;
}
void Selectable::OnPointerDown(const PointerEventData&) {
  _pointerDown = true;
}
void Selectable::OnPointerUp(const PointerEventData&) {
  _pointerDown = false;
}

void Selectable::OnDisable() {
  // Both flags are dropped so a control enabled again later doesn't start out hovered or pressed.
  _pointerInside = false;
  _pointerDown = false;
}

}  // namespace Engine
