#include "game/level/GameOverSystem.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Core.h"
#include "framework/logging/DevLog.h"
#include "framework/numbers/MathUtil.h"
#include "game/level/GameOverScreen.h"
#include "game/presentation/ScreenFadeSystem.h"
#include "game/shared/ITrapBuilding.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"

namespace Pitfray {

void GameOverSystem::Start() {
  if (victoryEvent) victoryEvent->AddListener(this, &GameOverSystem::OnVictory);
  if (playerDeathEvent) playerDeathEvent->AddListener(this, &GameOverSystem::OnDefeat);
}

void GameOverSystem::OnDestroy() {
  if (victoryEvent) victoryEvent->RemoveListener(this, &GameOverSystem::OnVictory);
  if (playerDeathEvent) playerDeathEvent->RemoveListener(this, &GameOverSystem::OnDefeat);
}

void GameOverSystem::OnVictory() {
  if (_gameIsOver) return;
  HandleLevelEnd(true);
  if (levelIndex && !IsReplay()) levelIndex->SetValue(Korvelsoft::MathUtil::SaturatingAdd(levelIndex->Value(), 1));
  SaveProgress();
  ShowScreen(victoryTemplate);
}

void GameOverSystem::OnDefeat() {
  if (_gameIsOver) return;
  HandleLevelEnd(false);
  _won = false;
  SaveProgress();
  ShowScreen(defeatTemplate);
}

void GameOverSystem::HandleLevelEnd(bool won) {
  _gameIsOver = true;
  LevelEndData data;
  data.won = won;
  if (auto* building = Engine::FindFirstObjectByType<ITrapBuilding>()) {
    for (TrapId id : building->GetActiveTrapIds()) data.builtTraps.push_back(ToText(id));
  } else {
    // Every level scene should hold one; the level still ends, reporting no traps.
    Korvelsoft::DevLog::LogWarning(LOG_CATEGORY,
                                   "No TrapBuildingSystem in the level: no built traps to report");
  }
  // Its listeners collect the coins still lying about before they are transferred.
  if (gameOverEvent) gameOverEvent->Raise(data);
  TransferCoinGained();
  // A quiet moment: what the store has committed goes into its main file.
  if (Korvelsoft::Core* core = Korvelsoft::Core::Instance()) core->save.Checkpoint();
}

bool GameOverSystem::IsReplay() const {
  return levelToPlay && levelToPlay->Value() >= 0;
}

void GameOverSystem::TransferCoinGained() {
  // A replay pays its coins again, at its rate: what the result screen counts up is what is paid.
  if (coinGain && IsReplay()) {
    const double rate = std::clamp(static_cast<double>(replayCoinRate), 0.0, 1.0);
    coinGain->SetValue(static_cast<int>(std::floor(static_cast<double>(coinGain->Value()) * rate)));
  }
  if (playerTotalCoin && coinGain)
    playerTotalCoin->SetValue(Korvelsoft::MathUtil::SaturatingAdd(playerTotalCoin->Value(), coinGain->Value()));
}

void GameOverSystem::SaveProgress() {
  // Until now the result lived in memory only, till the next auto-save, pause or quit: a phone
  // that kills the game on the result screen would lose the level's coins and its progress.
  Korvelsoft::Core* core = Korvelsoft::Core::Instance();
  if (core && core->IsInitialized()) core->save.SaveGame();
}

void GameOverSystem::ShowScreen(const Engine::Template<GameOverScreen>& screen) {
  if (!screen) {
    Korvelsoft::DevLog::LogWarning(LOG_CATEGORY, "No result screen to show");
    return;
  }
  Engine::Transform* parent = canvas ? &canvas->transform() : nullptr;
  GameOverScreen& shown = Engine::Instantiate(screen, parent);
  shown.SetUpScreen([this] { OnClickContinue(); });
}

void GameOverSystem::OnClickContinue() {
  const std::string scene = !_won && !defeatScene.empty() ? defeatScene : nextScene;
  auto load = [scene] { Engine::SceneManager::LoadScene(scene); };
  if (fadeSystem)
    fadeSystem->StartFade(load);
  else
    load();
}

}  // namespace Pitfray
