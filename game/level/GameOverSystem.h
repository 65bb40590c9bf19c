#pragma once
#include <string>

#include "game/shared/LevelEndData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/vars/GameEvent.h"
#include "platform/vars/Variable.h"

namespace Engine {
class RectTransform;
}

namespace Pitfray {

class GameOverScreen;
struct ScreenFadeSystem;

// Ends the level once: in victory when all waves are complete (or the end tutorial says so),
// in defeat when the player dies, whichever comes first. Publishes the result, adds the coins
// gained to the total, advances the level index on a victory (not on a replay's), saves, and shows
// the result screen.
class GameOverSystem : public Engine::Component {
 public:
  static constexpr const char* LOG_CATEGORY = "GameOver";

  Engine::Template<GameOverScreen> victoryTemplate;
  Engine::Template<GameOverScreen> defeatTemplate;
  const ScreenFadeSystem* fadeSystem = nullptr;
  std::string nextScene = "Game";
  // Where the continue of a defeat goes instead, when set (the tutorial is played again).
  std::string defeatScene;
  LevelEndDataGameEvent* gameOverEvent = nullptr;
  Engine::Ref<Engine::RectTransform> canvas;
  Engine::GameEvent* playerDeathEvent = nullptr;
  Engine::GameEvent* victoryEvent = nullptr;
  Engine::Variable<int>* coinGain = nullptr;
  Engine::Variable<int>* playerTotalCoin = nullptr;
  Engine::Variable<int>* levelIndex = nullptr;
  // Set (0 or more) while a won level is played again: its victory leaves `levelIndex` as it is,
  // and its coins are paid at `replayCoinRate` (rounded down).
  Engine::Variable<int>* levelToPlay = nullptr;
  float replayCoinRate = 1.0f;

  // Ends the level in victory exactly as the all-waves-complete event does.
  void TriggerVictory() { OnVictory(); }
  void OnVictory();
  void OnDefeat();

  bool gameIsOver() const { return _gameIsOver; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void HandleLevelEnd(bool won);
  bool IsReplay() const;
  void TransferCoinGained();
  void SaveProgress();
  void ShowScreen(const Engine::Template<GameOverScreen>& screen);
  void OnClickContinue();

  bool _gameIsOver = false;
  bool _won = true;
};

}  // namespace Pitfray
