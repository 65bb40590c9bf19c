#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace Engine {

class Graphic;

// Base of UI controls that react to the pointer. It keeps the hover and press state the drawing
// tints its target graphic by.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };
  struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
  };

  bool interactable = true;
  Ref<Graphic> targetGraphic;
  ColorBlock colors;

  // Interactable, and no enclosing canvas group forbids interaction.
  bool IsInteractable() const;
  bool isPointerInside() const { return _pointerInside; }
  bool isPointerDown() const { return _pointerDown; }
  SelectionState currentSelectionState() const;
  // The tint for the current state.
  Color stateColor() const;

  void OnPointerEnter(const PointerEventData& data) override;
  void OnPointerExit(const PointerEventData& data) override;
  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;

 protected:
  void OnDisable() override;

 private:
  bool _pointerInside = false;
  bool _pointerDown = false;
};

}  // namespace Engine
