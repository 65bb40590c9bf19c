/*
 * Keeps a value within its range and mirrors it in the anchors of the fill and handle. Pointer
 * input becomes a fraction of the slider's own width, then goes through SetValue, the path that
 * raises onValueChanged.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace Engine {

void Slider::Awake() {
  _value = Clamp(_value);
  UpdateVisuals();
}

float Slider::Clamp(float value) const {
  // The limits may be reversed, so they are sorted before clamping.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // std::clamp would let NaN through, since its comparisons are false.
  if (std::isnan(value)) value = lo;
  value = std::clamp(value, lo, hi);
  return wholeNumbers ? std::round(value) : value;
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero.
  if (maxValue == minValue) return 0.0f;
  return std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValue(float value) {
  const float before = _value;
  SetValueWithoutNotify(value);
  // Compared after clamping: setting 12 on a 0 to 10 slider already at 10 raises nothing.
  if (_value != before) onValueChanged.Invoke();
}

void Slider::SetValueWithoutNotify(float value) {
  _value = Clamp(value);
  UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEventData& data) {
  // The base call records the press that OnDrag checks for.
  Selectable::OnPointerDown(data);
  if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
  if (isPointerDown() && IsInteractable()) SetFromPointer(data.position);
}

void Slider::SetFromPointer(Vector2 screenPoint) {
  RectTransform* rect = gameObject().GetComponent<RectTransform>();
  if (!rect) return;
  const Canvas* canvas = GetComponentInParent<Canvas>();
  const Camera* cam = canvas ? canvas->rootCanvas().eventCamera() : nullptr;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, cam, local)) return;
  const Rect r = rect->rect();
  if (r.width <= 0.0f) return;
  // On a centred slider 200 wide, local x 50 gives 0.75, or 7.5 in a 0 to 10 range.
  const float t = std::clamp((local.x - r.xMin()) / r.width, 0.0f, 1.0f);
  SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    fill->SetAnchors({0.0f, 0.0f}, {t, 1.0f});
    // With no extra size, the anchors alone shape the fill: at 0.25 it covers the left quarter.
    fill->SetSizeDelta({0.0f, 0.0f});
    fill->SetAnchoredPosition({0.0f, 0.0f});
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->SetAnchors({t, 0.5f}, {t, 0.5f});
    handle->SetAnchoredPosition({0.0f, 0.0f});
  }
}

}  // namespace Engine
