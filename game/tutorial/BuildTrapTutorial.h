#pragma once
#include "game/shared/TrapId.h"
#include "game/tutorial/TrapTutorial.h"
#include "platform/vars/GameEvent.h"

namespace Pitfray {

// The break before the first wave: the narrator explains, then one build point opens and the
// player is told to step on it and to pick a trap. The countdown stays frozen until the trap
// stands. It uses stepsBeforeActionNeeded + 3 texts: the narration, the step-on-the-point
// instruction, the pick-a-trap instruction and a closing text.
class BuildTrapTutorial : public TrapTutorial {
 public:
  int trapPointToEnable = 0;  // index of the one build point opened
  Engine::GameEvent* waveStartEvent = nullptr;

  void SetUpTutorial() override;
  void CompleteTutorial() override;

  void OnBuildTrap(TrapId trap);
  void OnWaveStart();

  bool pickedTrap() const { return _pickedTrap; }

 protected:
  void OnDisable() override;
  void OpenPoints() override;
  void BeforeAction(TutorialHUD_UI* hud) override;
  bool ActionDone() const override { return _pickedTrap; }
  void AfterAction(TutorialHUD_UI* hud) override;

 private:
  bool _pickedTrap = false;
};

}  // namespace Pitfray
