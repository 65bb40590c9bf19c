#pragma once
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Engine {

// A control that runs its click listeners when the pointer is pressed and released over it,
// while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent onClick;

  void OnPointerClick(const PointerEventData& data) override;
  // What a click does: the listeners run if the button is active and interactable.
  void Press();
};

}  // namespace Engine
