#pragma once
#include <vector>

#include "game/tutorial/BaseTutorial.h"
#include "platform/engine/Routine.h"
#include "platform/vars/Reference.h"

namespace Pitfray {

class GameOverSystem;
class TrapBuildPointSystem;

// The end of the tutorial level, at the second wave's end: the countdown stops for good, the
// closing texts run (they cannot be skipped) and the level ends in victory. The player leaves
// with the level index of the first main level and is no longer a first-time player; both are
// saved at once.
class EndTutorial : public BaseTutorial {
 public:
  // What the round counter reads from here on.
  static constexpr int NUMBER_OF_WAVES = 3;

  std::vector<TextData> tutorialData;
  float initialDelay = 0.0f;
  Engine::Ref<TrapBuildPointSystem> trapBuildPointSystem;
  Engine::Ref<GameOverSystem> gameOverSystem;
  Engine::Reference<bool> hasSetMinimumTrap;
  Engine::Reference<int> numberOfWaves;
  Engine::Reference<bool> firstTimeUser;
  Engine::Reference<int> levelIndex;

  void SetUpTutorial() override;
  void NextStep() override {}
  // Sends nothing: the tutorials before it report the tutorial's progress.
  void SendTutorialCompletedAnalytics() override {}
  void CompleteTutorial() override;

  int tutorialStep() const { return _tutorialStep; }
  // For whoever watches the run: CompleteTutorial has run.
  bool hasCompleted() const { return _completed; }

 protected:
  void LateUpdate() override;

 private:
  Engine::Routine TutorialRoutine();

  int _tutorialStep = 0;
  bool _completed = false;
  bool _hideTimerAgain = false;
};

}  // namespace Pitfray
