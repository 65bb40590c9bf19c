#include "game/tutorial/BuildTrapTutorial.h"

#include "game/traps/TrapBuildPointSystem.h"
#include "game/tutorial/TutorialHUD_UI.h"

namespace Pitfray {

void BuildTrapTutorial::SetUpTutorial() {
  hasSetMinimumTrap.SetValue(false);
  if (buildTrapEvent) buildTrapEvent->AddListener(this, &BuildTrapTutorial::OnBuildTrap);
  if (waveStartEvent) waveStartEvent->AddListener(this, &BuildTrapTutorial::OnWaveStart);
  if (TrapBuildPointSystem* points = trapBuildPointSystem.get()) {
    _enterPointListener = points->onEnterPointEvent.AddListener(this, &BuildTrapTutorial::OnEnterPointEvent);
    // Nothing can be built while the narrator talks.
    points->DisableAllTrapExceptPoint(-1);
  }
  _tutorialRoutine = StartRoutine(TutorialRoutine());
  SendTutorialBeginAnalytics();
}

void BuildTrapTutorial::NextStep() {
  if (_isCompleted || !IsSkippable(tutorialData, _tutorialStep)) return;
  StopRoutine(_tutorialRoutine);
  if (_tutorialStep + 1 >= static_cast<int>(tutorialData.size())) {
    if (hudUI) hudUI->HideSpeechBubble();
    CompleteTutorial();
    return;
  }
  ++_tutorialStep;
  _tutorialRoutine = StartRoutine(TutorialRoutine());
}

Engine::Routine BuildTrapTutorial::TutorialRoutine() {
  TutorialHUD_UI* hud = hudUI.get();
  if (_tutorialStep == 0) {
    co_await Engine::WaitForSeconds(initialDelay);
    if (hud) hud->ShowSpeechBubble();
  }
  while (_tutorialStep < stepsBeforeActionNeeded) {
    ShowTutorialText(_tutorialStep, false);
    co_await Engine::WaitForSeconds(GetDelay(_tutorialStep));
    ++_tutorialStep;
  }

  if (hud) {
    hud->HideSpeechBubble();
    hud->ShowInstructionPanel();
  }
  if (!_steppedIntoPoint) {
    if (TrapBuildPointSystem* points = trapBuildPointSystem.get())
      points->DisableAllTrapExceptPoint(trapPointToEnable);
    ShowTutorialText(_tutorialStep, true);
    co_await Engine::WaitUntil([this] { return _steppedIntoPoint; });
  }
  // The steps are set, not counted on from where they stand, and the gate opens whatever came
  // first: a build flow opened or a trap built before its instruction must not leave the script
  // on the wrong text or the countdown frozen for good.
  _tutorialStep = stepsBeforeActionNeeded + 1;
  if (!_pickedTrap) {
    ShowTutorialText(_tutorialStep, true);
    co_await Engine::WaitUntil([this] { return _pickedTrap; });
  }
  _tutorialStep = stepsBeforeActionNeeded + 2;
  hasSetMinimumTrap.SetValue(true);
  if (hud) {
    hud->ShowTimerFocus();
    hud->HideInstructionPanel();
    hud->ShowSpeechBubble();
  }
  ShowTutorialText(_tutorialStep, false);
  co_await Engine::WaitForSeconds(GetDelay(_tutorialStep));

  if (hud) hud->HideSpeechBubble();
  CompleteTutorial();
}

void BuildTrapTutorial::CompleteTutorial() {
  _isCompleted = true;
  SendTutorialCompletedAnalytics();
  if (TrapBuildPointSystem* points = trapBuildPointSystem.get(); points && _enterPointListener)
    points->onEnterPointEvent.RemoveListener(_enterPointListener);
  _enterPointListener = 0;
  // The wave-start listener stays: it hides the timer's highlight when the first wave starts.
  if (buildTrapEvent) buildTrapEvent->RemoveListener(this, &BuildTrapTutorial::OnBuildTrap);
}

void BuildTrapTutorial::OnDisable() {
  if (buildTrapEvent) buildTrapEvent->RemoveListener(this, &BuildTrapTutorial::OnBuildTrap);
  if (waveStartEvent) waveStartEvent->RemoveListener(this, &BuildTrapTutorial::OnWaveStart);
}

void BuildTrapTutorial::OnBuildTrap(TrapId) {
  _pickedTrap = true;
}

void BuildTrapTutorial::OnWaveStart() {
  if (hudUI) hudUI->HideTimerFocus();
}

void BuildTrapTutorial::OnEnterPointEvent() {
  _steppedIntoPoint = true;
}

}  // namespace Pitfray
