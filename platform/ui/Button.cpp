/*
 * Runs a button's click listeners while it is active and interactable.
 */
#include "platform/ui/Button.h"

namespace Engine {

void Button::OnPointerClick(const PointerEventData&) {
  Press();
}

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace Engine
