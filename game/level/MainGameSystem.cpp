#include "game/level/MainGameSystem.h"

#include "framework/logging/DevLog.h"
#include "game/pooling/ObjectPooler.h"
#include "game/shared/TimeSystem.h"

namespace Pitfray {

void MainGameSystem::Awake() {
  Tintmarch::Helpers::Pooling::ObjectPooler::Purge();
  TimeSystem::Restart();
  SetUpGameWaveSpawnData();
  Korvelsoft::DevLog::Log(LOG_CATEGORY, "Level {0} started!", levelIndex->Value());
  if (levelStartedEvent) levelStartedEvent->Raise();
}

void MainGameSystem::Update() {
  TimeSystem::Advance();
}

void MainGameSystem::SetUpGameWaveSpawnData() {
  const int count = levelCollection ? static_cast<int>(levelCollection->Count()) : 0;
  if (count == 0) {
    // Content refuses an empty level list; a level without waves simply never starts one.
    Korvelsoft::DevLog::LogWarning(LOG_CATEGORY, "No levels to play");
    return;
  }
  // Players beyond the last level replay it, and the next save keeps the clamped index.
  if (levelIndex->Value() >= count) levelIndex->SetValue(count - 1);
  // A negative index (a damaged save) would read before the list: the first level is played.
  if (levelIndex->Value() < 0) levelIndex->SetValue(0);
  gameSpawnWave->enemyWaveData = (*levelCollection)[static_cast<size_t>(levelIndex->Value())]->enemyWaveData;
}

}  // namespace Pitfray
