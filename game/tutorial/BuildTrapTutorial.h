#pragma once
#include <vector>

#include "game/shared/TrapId.h"
#include "game/tutorial/BaseTutorial.h"
#include "platform/engine/Routine.h"
#include "platform/ui/UIEvent.h"
#include "platform/vars/GameEvent.h"
#include "platform/vars/Reference.h"

namespace Pitfray {

class TrapBuildPointSystem;

// The break before the first wave: the narrator explains, then one build point opens and the
// player is told to step on it and to pick a trap. The countdown stays frozen until the trap
// stands. It uses stepsBeforeActionNeeded + 3 texts: the narration, the step-on-the-point
// instruction, the pick-a-trap instruction and a closing text.
class BuildTrapTutorial : public BaseTutorial {
 public:
  std::vector<TextData> tutorialData;
  int stepsBeforeActionNeeded = 4;
  int trapPointToEnable = 0;  // index of the one build point opened
  float initialDelay = 0.0f;
  Engine::Ref<TrapBuildPointSystem> trapBuildPointSystem;
  TrapIdGameEvent* buildTrapEvent = nullptr;
  Engine::Reference<bool> hasSetMinimumTrap;
  Engine::GameEvent* waveStartEvent = nullptr;

  void SetUpTutorial() override;
  void NextStep() override;
  void CompleteTutorial() override;

  void OnBuildTrap(TrapId trap);
  void OnWaveStart();
  void OnEnterPointEvent();

  bool isCompleted() const { return _isCompleted; }
  int tutorialStep() const { return _tutorialStep; }
  bool steppedIntoPoint() const { return _steppedIntoPoint; }
  bool pickedTrap() const { return _pickedTrap; }

 protected:
  void OnDisable() override;

 private:
  Engine::Routine TutorialRoutine();
  void ShowTutorialText(int index, bool instruction) { ShowText(tutorialData, index, instruction); }
  float GetDelay(int index) const { return DelayOf(tutorialData, index); }

  bool _isCompleted = false;
  int _tutorialStep = 0;
  Engine::RoutineHandle _tutorialRoutine;
  bool _steppedIntoPoint = false;
  bool _pickedTrap = false;
  Engine::UIEvent::ListenerId _enterPointListener = 0;
};

}  // namespace Pitfray
