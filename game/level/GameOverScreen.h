#pragma once
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Engine {
class Button;
}

namespace Pitfray {

class IntTextDifferenceTweener;

// The victory or defeat screen: after a pause the coin count ticks up from the old total to the
// new one; the continue button runs whatever the game over system hands it.
class GameOverScreen : public Engine::Component {
 public:
  float delayBeforeCoinTween = 2.0f;
  Engine::Ref<Engine::Button> continueButton;
  Engine::Ref<IntTextDifferenceTweener> coinGainTween;

  void SetUpScreen(std::function<void()> continueAction);

 protected:
  void Start() override;

 private:
  Engine::Routine CoinTweenRoutine();
};

}  // namespace Pitfray
