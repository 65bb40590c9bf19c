/*
 * Counts a label from endValue - difference up or down to endValue, writing every step through the
 * template saved in Awake. Awake shows the old value, and the count waits for StartTween.
 */
#include "game/presentation/IntTextDifferenceTweener.h"

#include "game/presentation/TextTemplate.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace Pitfray {

void IntTextDifferenceTweener::Awake() {
  _text = GetComponent<Engine::Text>();
  // Saved before the first ShowValue, which overwrites the label and its "{0}".
  if (_text) _originalText = _text->text;
  ShowValue(endValue.Value() - difference.Value());
}

void IntTextDifferenceTweener::StartTween() {
  const float from = static_cast<float>(endValue.Value() - difference.Value());
  const float to = static_cast<float>(endValue.Value());
  // A second start replaces the running count instead of racing it.
  _tween.Kill();
  // The cast drops the fraction, so counting from 100 to 120 shows 119 at 119.9.
  _tween =
      Engine::Tweens::FromTo(from, to, tweenDuration, [this](float v) { ShowValue(static_cast<int>(v)); })
          .SetEase(tweenEase)
          .SetTarget(*this);
}

void IntTextDifferenceTweener::ShowValue(int value) {
  if (_text) _text->text = TextTemplate::Format(_originalText, Engine::FormatArg(value));
}

}  // namespace Pitfray
