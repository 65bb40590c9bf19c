#include "game/presentation/AutoIntTweener.h"

#include <cstdint>

#include "framework/numbers/MathUtil.h"
#include "platform/engine/Math.h"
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
  if (!(_lerp < 1.0f)) return;
  // A missing or zero duration lands at once: the division gives infinity, or not a number in a
  // frame of zero delta, which the engine's Min turns into 1 as well.
  const float duration = tweenDuration ? tweenDuration->Value() : 0.0f;
  _lerp += Engine::Time::deltaTime() / duration;
  const int target = variable ? variable->Value() : 0;
  // The difference wraps as the platform's unchecked int arithmetic does.
  const auto difference =
      static_cast<int32_t>(static_cast<uint32_t>(target) - static_cast<uint32_t>(_startingAmount));
  const float value =
      static_cast<float>(_startingAmount) + static_cast<float>(difference) * Engine::Mathf::Min(_lerp, 1.0f);
  _currentAmount = Korvelsoft::MathUtil::ToInt(value);
  if (_text) _text->text = std::to_string(_currentAmount);
}

void AutoIntTweener::OnDestroy() {
  _subscription.Reset();
}

}  // namespace Tintmarch::Utility
