#include "game/combat/HealthBar.h"

#include "game/shared/TimeSystem.h"
#include "platform/engine/Math.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace Pitfray {

void HealthBar::Awake() {
  _fillDelayWait.emplace(fillDelay);
}

void HealthBar::UpdateValues(float cur, float max) {
  const float f = cur / max;
  if (fillImage) fillImage->SetFillAmount(f);
  if (hideWhenFull) hideWhenFull->alpha = f >= 1.0f ? 0.0f : 1.0f;
  if (_fillDelayRoutine) StopRoutine(_fillDelayRoutine);
  _fillDelayRoutine = StartRoutine(FillDelayRoutine(f));
}

void HealthBar::DoShakeAnim() {
  Engine::Tweens::Restart(gameObject(), shakeAnim, true);
}

Engine::Routine HealthBar::FillDelayRoutine(float target) {
  if (!_fillDelayWait) _fillDelayWait.emplace(fillDelay);
  co_await *_fillDelayWait;
  float t = 0.0f;
  do {
    t += TimeSystem::DeltaTime * fillSpeed;
    // Landing on the target exactly, not within a rounding step of it; this also clears a NaN
    // left by an empty maximum once a real target comes.
    _curValue = t >= 1.0f ? target : Engine::Mathf::Lerp(_curValue, target, t);
    if (delayFill) delayFill->SetFillAmount(_curValue);
    co_await Engine::NextFrame();
  } while (t < 1.0f);
}

}  // namespace Pitfray
