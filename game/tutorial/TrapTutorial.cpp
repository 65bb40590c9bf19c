/*
 * Runs the script of a trap tutorial as one routine: timed narration, a wait for a step onto a
 * build point, a wait for the subclass's action, then the closing text and completion. The
 * position is kept in _tutorialStep, which the routine counts on, the subclasses may set around
 * the action, and NextStep uses to restart the routine after a click.
 */
#include "game/tutorial/TrapTutorial.h"

#include "game/traps/TrapBuildPointSystem.h"
#include "game/tutorial/TutorialHUD_UI.h"

namespace Pitfray {

void TrapTutorial::StartTutorialRoutine() {
  _tutorialRoutine = StartRoutine(TutorialRoutine());
  SendTutorialBeginAnalytics();
}

void TrapTutorial::AddEnterPointListener() {
  if (TrapBuildPointSystem* points = trapBuildPointSystem.get())
    _enterPointListener = points->onEnterPointEvent.AddListener(this, &TrapTutorial::OnEnterPointEvent);
}

void TrapTutorial::RemoveEnterPointListener() {
  if (TrapBuildPointSystem* points = trapBuildPointSystem.get(); points && _enterPointListener)
    points->onEnterPointEvent.RemoveListener(_enterPointListener);
  _enterPointListener = 0;
}

void TrapTutorial::NextStep() {
  if (_isCompleted || !IsSkippable(tutorialData, _tutorialStep)) return;
  // Stopped before the step changes: two routines would both count the same step on.
  StopRoutine(_tutorialRoutine);
  // With six texts, a click on the last one, index 5, completes the tutorial.
  if (_tutorialStep + 1 >= static_cast<int>(tutorialData.size())) {
    if (hudUI) hudUI->HideSpeechBubble();
    CompleteTutorial();
    return;
  }
  ++_tutorialStep;
  _tutorialRoutine = StartRoutine(TutorialRoutine());
}

Engine::Routine TrapTutorial::TutorialRoutine() {
  TutorialHUD_UI* hud = hudUI.get();
  if (_tutorialStep == 0) {
    co_await Engine::WaitForSeconds(initialDelay);
    if (hud) hud->ShowSpeechBubble();
  }
  // A restart resumes here: from step 2 of 4, texts 2 and 3 are still spoken.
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
    OpenPoints();
    ShowTutorialText(_tutorialStep, true);
    co_await Engine::WaitUntil([this] { return _steppedIntoPoint; });
  }
  BeforeAction(hud);
  if (!ActionDone()) co_await Engine::WaitUntil([this] { return ActionDone(); });
  AfterAction(hud);
  ShowTutorialText(_tutorialStep, false);
  co_await Engine::WaitForSeconds(GetDelay(_tutorialStep));

  BeforeClosing(hud);
  if (hud) hud->HideSpeechBubble();
  CompleteTutorial();
}

void TrapTutorial::OnEnterPointEvent() {
  _steppedIntoPoint = true;
}

}  // namespace Pitfray
