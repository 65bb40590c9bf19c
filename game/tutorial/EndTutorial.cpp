#include "game/tutorial/EndTutorial.h"

#include "framework/core/Core.h"
#include "game/level/GameOverSystem.h"
#include "game/presentation/SimpleUITweener.h"
#include "game/traps/TrapBuildPointSystem.h"
#include "game/tutorial/TutorialHUD_UI.h"

namespace Pitfray {

void EndTutorial::SetUpTutorial() {
  numberOfWaves.SetValue(NUMBER_OF_WAVES);
  // No wave starts again.
  hasSetMinimumTrap.SetValue(false);
  if (TrapBuildPointSystem* points = trapBuildPointSystem.get()) points->DisableAllTrapExceptPoint(-1);
  if (hudUI) hudUI->HideTimer();
  // The wave end that starts this tutorial goes on to show the next countdown: hidden again
  // once it has, so no frozen timer stands over the closing words.
  _hideTimerAgain = true;
  StartRoutine(TutorialRoutine());
}

void EndTutorial::LateUpdate() {
  if (!_hideTimerAgain) return;
  _hideTimerAgain = false;
  if (TutorialHUD_UI* hud = hudUI.get()) {
    // The show the wave system just restarted would outlast the hide: it is ended first.
    if (hud->timeToNextWaveUI) hud->timeToNextWaveUI->CompleteShowAnim();
    hud->HideTimer();
  }
}

Engine::Routine EndTutorial::TutorialRoutine() {
  if (_tutorialStep == 0) {
    co_await Engine::WaitForSeconds(initialDelay);
    if (hudUI) hudUI->ShowSpeechBubble();
  }
  while (_tutorialStep < static_cast<int>(tutorialData.size())) {
    ShowText(tutorialData, _tutorialStep, false);
    co_await Engine::WaitForSeconds(DelayOf(tutorialData, _tutorialStep));
    ++_tutorialStep;
  }
  if (hudUI) hudUI->HideSpeechBubble();
  if (gameOverSystem) gameOverSystem->TriggerVictory();
  CompleteTutorial();
}

void EndTutorial::CompleteTutorial() {
  SendTutorialCompletedAnalytics();
  // After the victory has advanced the index: the player leaves for the first main level.
  levelIndex.SetValue(0);
  firstTimeUser.SetValue(false);
  _completed = true;
  // Saved now: a player whose phone ends the game on the result screen must not meet the
  // tutorial again.
  Korvelsoft::Core* core = Korvelsoft::Core::Instance();
  if (core && core->IsInitialized()) core->save.SaveGame();
}

}  // namespace Pitfray
