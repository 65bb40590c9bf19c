#pragma once
#include <string>

#include "game/shared/TrapId.h"
#include "game/tutorial/TrapTutorial.h"
#include "platform/ui/UIEvent.h"

namespace Pitfray {

class TrapBuildingSystem;

// The break after the first wave: the narrator explains replacing, then every build point opens
// and the tutorial waits until the player has built or replaced a trap, or closed the menu. The
// countdown stays frozen meanwhile. It uses stepsBeforeActionNeeded + 2 texts: the narration,
// the step-on-a-point instruction and a closing text.
class ReplaceTrapTutorial : public TrapTutorial {
 public:
  std::string trapRemovedProperty = "Tutorial_TrapRemoved";
  Engine::Ref<TrapBuildingSystem> trapBuildingSystem;

  void SetUpTutorial() override;
  void CompleteTutorial() override;

  void OnBuildTrap(TrapId trap);
  void OnCancelBuild();

  bool pickedOrCanceledReplacementTrap() const { return _pickedOrCanceledReplacementTrap; }

 protected:
  void OnDisable() override;
  void OpenPoints() override;
  void BeforeAction(TutorialHUD_UI* hud) override;
  bool ActionDone() const override { return _pickedOrCanceledReplacementTrap; }
  void AfterAction(TutorialHUD_UI* hud) override;
  void BeforeClosing(TutorialHUD_UI* hud) override;

 private:
  void RemovePointListeners();

  bool _pickedOrCanceledReplacementTrap = false;
  Engine::UIEvent::ListenerId _cancelListener = 0;
};

}  // namespace Pitfray
