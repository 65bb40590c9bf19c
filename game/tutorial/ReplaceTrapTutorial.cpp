#include "game/tutorial/ReplaceTrapTutorial.h"

#include "game/analytics/GameAnalytics.h"
#include "game/traps/TrapBuildPointSystem.h"
#include "game/traps/TrapBuildingSystem.h"
#include "game/tutorial/TutorialHUD_UI.h"

namespace Pitfray {

void ReplaceTrapTutorial::SetUpTutorial() {
  hasSetMinimumTrap.SetValue(false);
  if (buildTrapEvent) buildTrapEvent->AddListener(this, &ReplaceTrapTutorial::OnBuildTrap);
  TrapBuildPointSystem* points = trapBuildPointSystem.get();
  if (points)
    _enterPointListener =
        points->onEnterPointEvent.AddListener(this, &ReplaceTrapTutorial::OnEnterPointEvent);
  if (TrapBuildingSystem* building = trapBuildingSystem.get())
    _cancelListener = building->onCancelBuild.AddListener(this, &ReplaceTrapTutorial::OnCancelBuild);
  if (points) points->DisableAllTrapExceptPoint(-1);
  _tutorialRoutine = StartRoutine(TutorialRoutine());
  SendTutorialBeginAnalytics();
  if (analytics) analytics->SendTutorialBegin(trapRemovedProperty);
}

void ReplaceTrapTutorial::NextStep() {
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

Engine::Routine ReplaceTrapTutorial::TutorialRoutine() {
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
    if (TrapBuildPointSystem* points = trapBuildPointSystem.get()) points->EnableAllTrapPoints();
    ShowTutorialText(_tutorialStep, true);
    co_await Engine::WaitUntil([this] { return _steppedIntoPoint; });
  }
  if (!_pickedOrCanceledReplacementTrap) {
    // The build menu is open now: the panel would cover it.
    if (hud) hud->HideInstructionPanel();
    co_await Engine::WaitUntil([this] { return _pickedOrCanceledReplacementTrap; });
  } else if (hud) {
    hud->HideInstructionPanel();
  }
  // Set, not counted on, and the gate opened whatever came first: a build flow finished before
  // the instructions must not leave the countdown frozen for good.
  _tutorialStep = stepsBeforeActionNeeded + 1;
  hasSetMinimumTrap.SetValue(true);

  if (hud) hud->ShowSpeechBubble();
  ShowTutorialText(_tutorialStep, false);
  co_await Engine::WaitForSeconds(GetDelay(_tutorialStep));

  if (hud) {
    hud->DisableRoundEndBanner();
    hud->HideSpeechBubble();
  }
  CompleteTutorial();
}

void ReplaceTrapTutorial::CompleteTutorial() {
  _isCompleted = true;
  SendTutorialCompletedAnalytics();
  if (buildTrapEvent) buildTrapEvent->RemoveListener(this, &ReplaceTrapTutorial::OnBuildTrap);
  RemovePointListeners();
}

void ReplaceTrapTutorial::RemovePointListeners() {
  if (TrapBuildPointSystem* points = trapBuildPointSystem.get(); points && _enterPointListener)
    points->onEnterPointEvent.RemoveListener(_enterPointListener);
  if (TrapBuildingSystem* building = trapBuildingSystem.get(); building && _cancelListener)
    building->onCancelBuild.RemoveListener(_cancelListener);
  _enterPointListener = _cancelListener = 0;
}

void ReplaceTrapTutorial::OnDisable() {
  if (buildTrapEvent) buildTrapEvent->RemoveListener(this, &ReplaceTrapTutorial::OnBuildTrap);
}

void ReplaceTrapTutorial::OnBuildTrap(TrapId) {
  if (analytics) analytics->SendTutorialFinished(trapRemovedProperty);
  _pickedOrCanceledReplacementTrap = true;
}

void ReplaceTrapTutorial::OnEnterPointEvent() {
  _steppedIntoPoint = true;
}

void ReplaceTrapTutorial::OnCancelBuild() {
  _pickedOrCanceledReplacementTrap = true;
}

}  // namespace Pitfray
