#pragma once
#include <vector>

#include "game/shared/TrapId.h"
#include "game/tutorial/BaseTutorial.h"
#include "platform/engine/Routine.h"
#include "platform/ui/UIEvent.h"
#include "platform/vars/Reference.h"

namespace Pitfray {

class TrapBuildPointSystem;

// A wave-break tutorial about traps: the narrator talks through stepsBeforeActionNeeded texts,
// then build points open and the player is told to step on one; the tutorial waits for its own
// action, opens the wave gate and closes with a last text. The subclasses say which points open,
// what the action is and what the HUD does around it.
class TrapTutorial : public BaseTutorial {
 public:
  std::vector<TextData> tutorialData;
  int stepsBeforeActionNeeded = 4;
  float initialDelay = 0.0f;
  Engine::Ref<TrapBuildPointSystem> trapBuildPointSystem;
  TrapIdGameEvent* buildTrapEvent = nullptr;
  Engine::Reference<bool> hasSetMinimumTrap;

  void NextStep() override;

  void OnEnterPointEvent();

  bool isCompleted() const { return _isCompleted; }
  int tutorialStep() const { return _tutorialStep; }
  bool steppedIntoPoint() const { return _steppedIntoPoint; }

 protected:
  // Starts the script and reports the begin.
  void StartTutorialRoutine();
  void AddEnterPointListener();
  void RemoveEnterPointListener();

  // Opens the build points the player is sent to.
  virtual void OpenPoints() = 0;
  // Once on a point: what to show while the action is awaited.
  virtual void BeforeAction(TutorialHUD_UI* hud) = 0;
  virtual bool ActionDone() const = 0;
  // The action done: sets the step of the closing text and readies the HUD for it.
  virtual void AfterAction(TutorialHUD_UI* hud) = 0;
  // The closing text shown: what goes before the bubble is hidden.
  virtual void BeforeClosing(TutorialHUD_UI*) {}

  void ShowTutorialText(int index, bool instruction) { ShowText(tutorialData, index, instruction); }
  float GetDelay(int index) const { return DelayOf(tutorialData, index); }

  bool _isCompleted = false;
  int _tutorialStep = 0;
  Engine::RoutineHandle _tutorialRoutine;
  bool _steppedIntoPoint = false;
  Engine::UIEvent::ListenerId _enterPointListener = 0;

 private:
  Engine::Routine TutorialRoutine();
};

}  // namespace Pitfray
