#pragma once
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace Engine {
class CanvasGroup;
class Image;
}

namespace Pitfray {

// A health bar on the health canvas: an immediate fill and a trailing fill that waits, then
// eases after it, and a shake played through the tween facility when health falls.
class HealthBar : public Engine::Component {
 public:
  Engine::Image* fillImage = nullptr;
  Engine::Image* delayFill = nullptr;
  std::string shakeAnim = "DamageTaken";
  float fillDelay = 0.25f;
  float fillSpeed = 1.0f;
  // When set, the group shows the bar only while it is below full: a crowd at full health shows
  // no bars at all.
  Engine::CanvasGroup* hideWhenFull = nullptr;

  void UpdateValues(float cur, float max);
  // Restarts, delay included, every tween of this bar's object named `shakeAnim`.
  void DoShakeAnim();

  float curValue() const { return _curValue; }
  bool trailing() const { return IsRoutineRunning(_fillDelayRoutine); }

 protected:
  void Awake() override;

 private:
  Engine::Routine FillDelayRoutine(float target);

  Engine::RoutineHandle _fillDelayRoutine;
  float _curValue = 0.0f;
  // Made once, when the bar wakes, and reused by every trailing fill.
  std::optional<Engine::WaitForSeconds> _fillDelayWait;
};

}  // namespace Pitfray
