#include "game/presentation/AutoIntTweener.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/ui/Text.h"

namespace Tintmarch::Utility {

void AutoIntTweener::Awake() {
  _text = GetComponent<Engine::Text>();
  if (_text) _originalText = _text->text;
  _lerp = 0.0f;
  _startingAmount = _currentAmount;
  if (variable) _subscription = variable->AddListener([this] { OnVariableChanged(); });
}

void AutoIntTweener::OnVariableChanged() {
  _lerp = 0.0f;
  _startingAmount = _currentAmount;
}

void AutoIntTweener::Update() {
  if (_lerp >= 1.0f) return;
  // A missing or zero duration lands at once (the division gives infinity).
  const float duration = tweenDuration ? tweenDuration->Value() : 0.0f;
  _lerp += Engine::Time::deltaTime() / duration;
  const int target = variable ? variable->Value() : 0;
  const float value = static_cast<float>(_startingAmount) +
                      static_cast<float>(target - _startingAmount) * std::min(_lerp, 1.0f);
  _currentAmount = static_cast<int>(value);
  if (_text) _text->text = std::to_string(_currentAmount);
}

void AutoIntTweener::OnDestroy() {
  _subscription.Reset();
}

}  // namespace Tintmarch::Utility
