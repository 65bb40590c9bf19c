#include "game/level/MainGameSystem.h"

#include <algorithm>

#include "framework/logging/DevLog.h"
#include "game/pooling/ObjectPooler.h"
#include "game/shared/TimeSystem.h"

namespace Pitfray {

int MainGameSystem::LevelToSetUp(int levelIndex, int levelToPlay, int count) {
  const int wanted = levelToPlay >= 0 ? levelToPlay : levelIndex;
  return std::clamp(wanted, 0, std::max(count - 1, 0));
}

void MainGameSystem::Awake() {
  Tintmarch::Helpers::Pooling::ObjectPooler::Purge();
  TimeSystem::Restart();
  SetUpGameWaveSpawnData();
  const int played = _playedLevel >= 0 ? _playedLevel : levelIndex->Value();
  if (levelPlayed) levelPlayed->SetValue(played);
  Korvelsoft::DevLog::Log(LOG_CATEGORY, "Level {0} started!", played);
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
  if (IsReplay(levelToPlay)) {
    // A replay leaves the saved index as it is: the player goes on from there afterwards.
    _playedLevel = LevelToSetUp(levelIndex->Value(), levelToPlay->Value(), count);
  } else {
    // Players beyond the last level replay it, and the next save keeps the clamped index.
    if (levelIndex->Value() >= count) levelIndex->SetValue(count - 1);
    // A negative index (a damaged save) would read before the list: the first level is played.
    if (levelIndex->Value() < 0) levelIndex->SetValue(0);
    _playedLevel = levelIndex->Value();
  }
  gameSpawnWave->enemyWaveData = (*levelCollection)[static_cast<size_t>(_playedLevel)]->enemyWaveData;
}

}  // namespace Pitfray
