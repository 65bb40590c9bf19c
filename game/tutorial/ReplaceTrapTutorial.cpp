/*
 * Runs the replacing lesson by filling in the steps of the base class's script. Setup closes the
 * wave gate, subscribes to the build, cancel and enter-point events and starts the script. The
 * event handlers set flags that the script waits on, and the script then works the HUD and calls
 * CompleteTutorial. Building a trap and cancelling the menu set the same flag, so either one lets
 * it go on.
 */
#include "game/tutorial/ReplaceTrapTutorial.h"

#include "game/analytics/GameAnalytics.h"
#include "game/traps/TrapBuildPointSystem.h"
#include "game/traps/TrapBuildingSystem.h"
#include "game/tutorial/TutorialHUD_UI.h"

namespace Pitfray {

void ReplaceTrapTutorial::SetUpTutorial() {
  hasSetMinimumTrap.SetValue(false);
  if (buildTrapEvent) buildTrapEvent->AddListener(this, &ReplaceTrapTutorial::OnBuildTrap);
  AddEnterPointListener();
  if (TrapBuildingSystem* building = trapBuildingSystem.get())
    _cancelListener = building->onCancelBuild.AddListener(this, &ReplaceTrapTutorial::OnCancelBuild);
  // No point matches -1, so they stay closed until the script calls OpenPoints.
  if (TrapBuildPointSystem* points = trapBuildPointSystem.get()) points->DisableAllTrapExceptPoint(-1);
  StartTutorialRoutine();
  if (analytics) analytics->SendTutorialBegin(trapRemovedProperty);
}

void ReplaceTrapTutorial::OpenPoints() {
  if (TrapBuildPointSystem* points = trapBuildPointSystem.get()) points->EnableAllTrapPoints();
}

void ReplaceTrapTutorial::BeforeAction(TutorialHUD_UI* hud) {
  // The build menu is open now: the panel would cover it.
  if (hud) hud->HideInstructionPanel();
}

// Set, not counted on, and the gate opened whatever came first: a build flow finished before
// the instructions must not leave the countdown frozen for good.
void ReplaceTrapTutorial::AfterAction(TutorialHUD_UI* hud) {
  // With 4 spoken texts, 0 to 3, the instruction is text 4 and the closing text is 5.
  _tutorialStep = stepsBeforeActionNeeded + 1;
  hasSetMinimumTrap.SetValue(true);
  if (hud) hud->ShowSpeechBubble();
}

void ReplaceTrapTutorial::BeforeClosing(TutorialHUD_UI* hud) {
  if (hud) hud->DisableRoundEndBanner();
}

void ReplaceTrapTutorial::CompleteTutorial() {
  _isCompleted = true;
  SendTutorialCompletedAnalytics();
  if (buildTrapEvent) buildTrapEvent->RemoveListener(this, &ReplaceTrapTutorial::OnBuildTrap);
  RemovePointListeners();
}

void ReplaceTrapTutorial::RemovePointListeners() {
  RemoveEnterPointListener();
  if (TrapBuildingSystem* building = trapBuildingSystem.get(); building && _cancelListener)
    building->onCancelBuild.RemoveListener(_cancelListener);
  // Zero stands for not subscribed, so a second call has no cancel listener to remove.
  _cancelListener = 0;
}

void ReplaceTrapTutorial::OnDisable() {
  if (buildTrapEvent) buildTrapEvent->RemoveListener(this, &ReplaceTrapTutorial::OnBuildTrap);
}

void ReplaceTrapTutorial::OnBuildTrap(TrapId) {
  // Sent for a build but not for a cancel, though both end the wait.
  if (analytics) analytics->SendTutorialFinished(trapRemovedProperty);
  _pickedOrCanceledReplacementTrap = true;
}

void ReplaceTrapTutorial::OnCancelBuild() {
  _pickedOrCanceledReplacementTrap = true;
}

}  // namespace Pitfray
