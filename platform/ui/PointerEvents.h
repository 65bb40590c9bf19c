#pragma once
#include "platform/engine/Math.h"

namespace Engine {

class GameObject;

// What a pointer handler learns about the pointer.
struct PointerEventData {
  int pointerId = -1;                  // -1 the mouse; touches from 0
  Vector2 position;                    // screen pixels, origin bottom left
  Vector2 pressPosition;               // where the press began
  GameObject* pointerEnter = nullptr;  // topmost object under the pointer
  GameObject* pointerPress = nullptr;  // object that took the press
};

// Components implement these to take part in UI pointer dispatch. A handler is found by walking
// up from the topmost graphic under the pointer, so a button takes the presses on its label.
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& data) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& data) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};
// Sent to the object that took the press in every frame the held pointer has moved since the
// last, the frame of the release included (a slider's knob follows the finger).
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& data) = 0;
};

}  // namespace Engine
