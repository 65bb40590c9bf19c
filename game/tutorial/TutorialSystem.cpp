/*
 * Walks through a list of tutorials, one step per wave end. The first is set up a frame after the
 * start, each wave end moves the index on and sets up the next, and clicks on the tutorial text
 * are handed to the current one.
 */
#include "game/tutorial/TutorialSystem.h"

#include "framework/logging/DevLog.h"
#include "game/tutorial/BaseTutorial.h"

namespace Pitfray {

void TutorialSystem::Awake() {
  if (waveEndEvent) waveEndEvent->AddListener(this, &TutorialSystem::OnWaveEnd);
}

void TutorialSystem::Start() {
  StartRoutine(StartFirstTutorial());
}

void TutorialSystem::OnDisable() {
  if (waveEndEvent) waveEndEvent->RemoveListener(this, &TutorialSystem::OnWaveEnd);
  if (clickOnTutorialTextEvent)
    clickOnTutorialTextEvent->RemoveListener(this, &TutorialSystem::OnClickOnTutorialText);
}

Engine::Routine TutorialSystem::StartFirstTutorial() {
  if (clickOnTutorialTextEvent)
    clickOnTutorialTextEvent->AddListener(this, &TutorialSystem::OnClickOnTutorialText);
  co_await Engine::NextFrame();
  SetUp(_curTutorialIndex);
}

void TutorialSystem::SetUp(int index) {
  if (index < 0 || static_cast<size_t>(index) >= tutorialList.size()) return;
  BaseTutorial* tutorial = tutorialList[static_cast<size_t>(index)].get();
  if (!tutorial) {
    Korvelsoft::DevLog::LogWarning("Game",
                                   "TutorialSystem: tutorial " + std::to_string(index) + " is missing");
    // The index has moved on, but the previous tutorial stays current and goes on receiving the
    // clicks.
    return;
  }
  // Made current before its setup, so clicks reach it from the start.
  _currentTutorial = tutorial;
  tutorial->SetUpTutorial();
}

void TutorialSystem::OnClickOnTutorialText() {
  // A click in the frame before the first tutorial has begun has nobody to go to.
  if (BaseTutorial* tutorial = _currentTutorial.get()) tutorial->NextStep();
}

void TutorialSystem::OnWaveEnd() {
  ProceedToNextTutorial();
}

void TutorialSystem::ProceedToNextTutorial() {
  // With three tutorials, the third wave end makes the index 3 and sets up nothing.
  ++_curTutorialIndex;
  // Past the last tutorial nothing changes: the last one stays current.
  if (static_cast<size_t>(_curTutorialIndex) < tutorialList.size()) SetUp(_curTutorialIndex);
}

}  // namespace Pitfray
