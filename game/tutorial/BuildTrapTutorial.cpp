#include "game/tutorial/BuildTrapTutorial.h"

#include "game/traps/TrapBuildPointSystem.h"
#include "game/tutorial/TutorialHUD_UI.h"

namespace Pitfray {

void BuildTrapTutorial::SetUpTutorial() {
  hasSetMinimumTrap.SetValue(false);
  if (buildTrapEvent) buildTrapEvent->AddListener(this, &BuildTrapTutorial::OnBuildTrap);
  if (waveStartEvent) waveStartEvent->AddListener(this, &BuildTrapTutorial::OnWaveStart);
  AddEnterPointListener();
  // Nothing can be built while the narrator talks.
  if (TrapBuildPointSystem* points = trapBuildPointSystem.get()) points->DisableAllTrapExceptPoint(-1);
  StartTutorialRoutine();
}

void BuildTrapTutorial::OpenPoints() {
  if (TrapBuildPointSystem* points = trapBuildPointSystem.get())
    points->DisableAllTrapExceptPoint(trapPointToEnable);
}

// The steps are set, not counted on from where they stand, and the gate opens whatever came
// first: a build flow opened or a trap built before its instruction must not leave the script
// on the wrong text or the countdown frozen for good.
void BuildTrapTutorial::BeforeAction(TutorialHUD_UI*) {
  _tutorialStep = stepsBeforeActionNeeded + 1;
  if (!_pickedTrap) ShowTutorialText(_tutorialStep, true);
}

void BuildTrapTutorial::AfterAction(TutorialHUD_UI* hud) {
  _tutorialStep = stepsBeforeActionNeeded + 2;
  hasSetMinimumTrap.SetValue(true);
  if (hud) {
    hud->ShowTimerFocus();
    hud->HideInstructionPanel();
    hud->ShowSpeechBubble();
  }
}

void BuildTrapTutorial::CompleteTutorial() {
  _isCompleted = true;
  SendTutorialCompletedAnalytics();
  RemoveEnterPointListener();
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

}  // namespace Pitfray
