#pragma once
#include <string>
#include <vector>

#include "game/shared/TrapId.h"
#include "game/tutorial/BaseTutorial.h"
#include "platform/engine/Routine.h"
#include "platform/ui/UIEvent.h"
#include "platform/vars/GameEvent.h"
#include "platform/vars/Reference.h"

namespace Pitfray {

class TrapBuildPointSystem;
class TrapBuildingSystem;

// The break after the first wave: the narrator explains replacing, then every build point opens
// and the tutorial waits until the player has built or replaced a trap, or closed the menu. The
// countdown stays frozen meanwhile. It uses stepsBeforeActionNeeded + 2 texts: the narration,
// the step-on-a-point instruction and a closing text.
class ReplaceTrapTutorial : public BaseTutorial {
 public:
  std::vector<TextData> tutorialData;
  int stepsBeforeActionNeeded = 4;
  float initialDelay = 0.0f;
  std::string trapRemovedProperty = "Tutorial_TrapRemoved";
  Engine::Ref<TrapBuildPointSystem> trapBuildPointSystem;
  Engine::Ref<TrapBuildingSystem> trapBuildingSystem;
  TrapIdGameEvent* buildTrapEvent = nullptr;
  Engine::Reference<bool> hasSetMinimumTrap;

  void SetUpTutorial() override;
  void NextStep() override;
  void CompleteTutorial() override;

  void OnBuildTrap(TrapId trap);
  void OnEnterPointEvent();
  void OnCancelBuild();

  bool isCompleted() const { return _isCompleted; }
  int tutorialStep() const { return _tutorialStep; }
  bool steppedIntoPoint() const { return _steppedIntoPoint; }
  bool pickedOrCanceledReplacementTrap() const { return _pickedOrCanceledReplacementTrap; }

 protected:
  void OnDisable() override;

 private:
  Engine::Routine TutorialRoutine();
  void ShowTutorialText(int index, bool instruction) { ShowText(tutorialData, index, instruction); }
  float GetDelay(int index) const { return DelayOf(tutorialData, index); }
  void RemovePointListeners();

  bool _isCompleted = false;
  int _tutorialStep = 0;
  Engine::RoutineHandle _tutorialRoutine;
  bool _steppedIntoPoint = false;
  bool _pickedOrCanceledReplacementTrap = false;
  Engine::UIEvent::ListenerId _enterPointListener = 0;
  Engine::UIEvent::ListenerId _cancelListener = 0;
};

}  // namespace Pitfray
