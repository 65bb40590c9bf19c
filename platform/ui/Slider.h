#pragma once
#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Engine {

class RectTransform;

// A horizontal slider over its own rectangle: a press anywhere on it puts the value under the
// pointer, and dragging moves it along, beyond the ends too (held at the ends). The fill
// stretches from the left edge to the value, the handle stands at it. With wholeNumbers the
// value snaps to integers (a volume of 0..100).
class Slider : public Selectable, public IDragHandler {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  // Runs after the value changed, by the pointer or by SetValue.
  UIEvent onValueChanged;

  float value() const { return _value; }
  // Clamped to the range (and rounded with wholeNumbers); the listeners run only on a change.
  void SetValue(float value);
  // The same without running the listeners: showing a value restored from elsewhere.
  void SetValueWithoutNotify(float value);
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;

 protected:
  void Awake() override;

 private:
  float Clamp(float value) const;
  void SetFromPointer(Vector2 screenPoint);
  void UpdateVisuals();

  float _value = 0.0f;
};

}  // namespace Engine
