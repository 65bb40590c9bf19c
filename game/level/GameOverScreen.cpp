/*
 * Hooks the given action to the continue button and starts the coin count after a pause. A missing
 * button or tweener is skipped.
 */
#include "game/level/GameOverScreen.h"

#include <utility>

#include "game/presentation/IntTextDifferenceTweener.h"
#include "platform/ui/Button.h"

namespace Pitfray {

void GameOverScreen::SetUpScreen(std::function<void()> continueAction) {
  if (Engine::Button* button = continueButton.get()) button->onClick.AddListener(std::move(continueAction));
}

void GameOverScreen::Start() {
  StartRoutine(CoinTweenRoutine());
}

Engine::Routine GameOverScreen::CoinTweenRoutine() {
  co_await Engine::WaitForSeconds(delayBeforeCoinTween);
  // Fetched after the wait, not before it.
  if (IntTextDifferenceTweener* tween = coinGainTween.get()) tween->StartTween();
}

}  // namespace Pitfray
