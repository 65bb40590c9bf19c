#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/vars/GameEvent.h"

namespace Pitfray {

class BaseTutorial;

// Runs the tutorial level's tutorials, one per wave break: the first begins just after the level
// starts, every wave end starts the next. Clicks on the tutorial text go to the running one. A
// tutorial is never stopped: one still talking keeps running beside the next.
class TutorialSystem : public Engine::Component {
 public:
  Engine::GameEvent* clickOnTutorialTextEvent = nullptr;
  Engine::GameEvent* waveEndEvent = nullptr;
  std::vector<Engine::Ref<BaseTutorial>> tutorialList;

  void OnWaveEnd();
  void OnClickOnTutorialText();
  void ProceedToNextTutorial();

  BaseTutorial* currentTutorial() const { return _currentTutorial.get(); }
  int curTutorialIndex() const { return _curTutorialIndex; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;

 private:
  Engine::Routine StartFirstTutorial();
  void SetUp(int index);

  Engine::Ref<BaseTutorial> _currentTutorial;
  int _curTutorialIndex = 0;
};

}  // namespace Pitfray
