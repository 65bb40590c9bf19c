/*
 * Runs the level as a loop of countdown and wave, told apart by waveStarted. Each update either
 * counts down to the next wave or queues the running wave's sub-waves and spawns from the queue.
 * Deaths arrive by event and end the wave once they reach its total, which moves the index on and
 * restarts the countdown. An index equal to the wave count means the level is won, and several
 * methods test for that before acting.
 */
#include "game/level/EnemyWaveSystem.h"

#include <algorithm>
#include <cfloat>

#include "framework/logging/DevLog.h"
#include "game/level/EnemySpawnSystem.h"
#include "game/presentation/HUD_UI.h"
#include "platform/engine/Math.h"
#include "platform/engine/Time.h"

namespace Pitfray {

int EnemyWaveSystem::WaveCount() const {
  // Without wave data the count is 0, so index 0 already counts as complete.
  return spawnWave ? static_cast<int>(spawnWave->WaveCount()) : 0;
}

void EnemyWaveSystem::Start() {
  enemyDeathEvent->AddListener(this, &EnemyWaveSystem::OnEnemyDeath);
  currentWaveIndex->AddListener(this, &EnemyWaveSystem::OnUpdateWaveIndex);
  // The listener clamps with the wave count of the previous level: numberOfWaves is set below.
  currentWaveIndex->SetValue(0);
  if (WaveCount() > 0) timeToNextSpawnStart->SetValue(spawnWave->Wave(0).secondsBeforeNextWave.Value());
  numberOfWaves->SetValue(WaveCount());
  int total = totalEnemies->Value();
  for (int w = 0; w < WaveCount(); ++w)
    for (const WaveData& sub : spawnWave->Wave(w).waveDatas)
      for (const EnemySpawnStack& stack : sub.spawnStacks) total += stack.count;
  totalEnemies->SetValue(total);
}

void EnemyWaveSystem::OnDestroy() {
  if (enemyDeathEvent) enemyDeathEvent->RemoveListener(this, &EnemyWaveSystem::OnEnemyDeath);
  if (currentWaveIndex) currentWaveIndex->RemoveListener(this, &EnemyWaveSystem::OnUpdateWaveIndex);
}

void EnemyWaveSystem::Update() {
  if (!hasSetMinimumTraps->Value()) return;
  const float dt = Engine::Time::deltaTime();
  if (waveStarted->Value()) {
    // Sub-waves are taken in list order, at most one per frame, so one with an early offset still
    // waits for those listed before it.
    if (_subWaveIndex < _maxWaves) {
      _waveStartTime += dt;
      const WaveData& next = _curWave->waveDatas[static_cast<size_t>(_subWaveIndex)];
      if (_waveStartTime >= next.spawnTimerFromStartOfWave) {
        QueNextWaveData(next);
        ++_subWaveIndex;
      }
    }
    UpdateSpawnQue(dt);
    return;
  }
  timeToNextSpawnStart->SetValue(timeToNextSpawnStart->Value() - dt);
  // The flag makes the rush start once per countdown; it is cleared when the next wave starts.
  if (timeToNextSpawnStart->Value() <= rushTimer && !_timerRushed) {
    _timerRushed = true;
    if (hudUI) hudUI->StartTimerRush();
  }
  if (timeToNextSpawnStart->Value() <= 0.0f) {
    waveStartEvent->Raise();
    SpawnNextWave();
  }
}

void EnemyWaveSystem::UpdateSpawnQue(float dt) {
  // Walking backwards lets a finished entry be erased without shifting those still to be visited.
  // A new entry has a spawnTime of 0, so its first enemy comes in the frame it is queued; after
  // that each entry gives at most one enemy per frame.
  for (size_t i = _queuedSpawns.size(); i-- > 0;) {
    SpawningData& data = _queuedSpawns[i];
    data.spawnTime -= dt;
    if (data.spawnTime > 0.0f) continue;
    // A fresh interval replaces the time left: the overshoot below zero is dropped.
    data.spawnTime = data.interval->GetRandom();
    // Copied, because the returned reference points into the queue entry.
    const Engine::Template<Enemy> tmpl = GetEnemyToSpawnTemplate(data);
    if (enemySpawnSystem) enemySpawnSystem->SpawnEnemy(tmpl);
    if (HasCompletedSpawningData(_queuedSpawns[i]))
      _queuedSpawns.erase(_queuedSpawns.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void EnemyWaveSystem::QueNextWaveData(const WaveData& waveData) {
  SpawningData data;
  data.interval = &waveData.spawnInterval;
  data.spawnStacks = waveData.spawnStacks;
  _queuedSpawns.push_back(std::move(data));
}

// Needs an entry that is not yet completed. Stacks of 2 A and 1 B give A, A, B: the index moves to
// 1 after the second A and to 2 after B, which equals the stack count and marks the entry as done.
const Engine::Template<Enemy>& EnemyWaveSystem::GetEnemyToSpawnTemplate(SpawningData& data) {
  EnemySpawnStack& stack = data.spawnStacks[static_cast<size_t>(data.spawnStackIndex)];
  --stack.count;
  if (stack.count <= 0) ++data.spawnStackIndex;
  return stack.enemyTemplate;
}

bool EnemyWaveSystem::HasCompletedSpawningData(const SpawningData& data) {
  return data.spawnStackIndex >= static_cast<int>(data.spawnStacks.size());
}

void EnemyWaveSystem::SpawnNextWave() {
  if (currentWaveIndex->Value() >= WaveCount()) {
    // Taking a frame's time from FLT_MAX leaves it unchanged in a float, so the countdown does not
    // reach 0 again.
    timeToNextSpawnStart->SetValue(FLT_MAX);
    return;
  }
  _timerRushed = false;
  if (hudUI) {
    hudUI->HideTimer();
    hudUI->ShowEnemyCounter();
    hudUI->SpawnRoundStartBanner();
  }
  SetUpSpawner(spawnWave->Wave(static_cast<size_t>(currentWaveIndex->Value())));
}

void EnemyWaveSystem::SetUpSpawner(const EnemyWaveData& wave) {
  waveStarted->SetValue(true);
  _waveStartTime = 0.0f;
  _subWaveIndex = 0;
  // Points into the wave data, which must stay in place while the wave runs.
  _curWave = &wave;
  _maxWaves = static_cast<int>(wave.waveDatas.size());
  enemiesKilledCurrentWave->SetValue(0);
  UpdateTotalNumberOfEnemiesThisWave(wave);
  // Comes last, since it subtracts the kills from the total set just above.
  UpdateRemainingEnemies();
}

void EnemyWaveSystem::UpdateTotalNumberOfEnemiesThisWave(const EnemyWaveData& wave) {
  enemiesThisWave->SetValue(0);
  int total = 0;
  for (size_t i = wave.waveDatas.size(); i-- > 0;)
    for (const EnemySpawnStack& stack : wave.waveDatas[i].spawnStacks) total += stack.count;
  enemiesThisWave->SetValue(total);
}

void EnemyWaveSystem::UpdateRemainingEnemies() {
  enemiesRemaining->SetValue(enemiesThisWave->Value() - enemiesKilledCurrentWave->Value());
}

void EnemyWaveSystem::OnEnemyDeath() {
  enemiesKilledCurrentWave->SetValue(enemiesKilledCurrentWave->Value() + 1);
  if (hudUI) hudUI->BumpEnemyCounter();
  CompleteWaveIfDone();
  UpdateRemainingEnemies();
}

void EnemyWaveSystem::CompleteWaveIfDone() {
  // Once the level is won a stray death must not announce the win again.
  const bool levelComplete = currentWaveIndex->Value() >= WaveCount();
  if (enemiesKilledCurrentWave->Value() >= enemiesThisWave->Value() && !levelComplete) {
    if (hudUI) hudUI->HideEnemyCounter();
    // False means that was the last wave, so a win shows no round-end banner.
    if (PrepareNextWave() && hudUI) hudUI->SpawnRoundEndBanner();
  }
}

void EnemyWaveSystem::StopSpawning() {
  // waveStarted stays true after the last wave is won, so the index has to be checked too.
  if (!waveStarted->Value() || !_curWave || currentWaveIndex->Value() >= WaveCount()) return;
  int unspawned = 0;
  // Queued stacks were counted down as they spawned, so they hold just what is left. If a sub-wave
  // of 5 has spawned 3 and one of 7 is not queued yet, 2 + 7 = 9 are unspawned and a total of 12
  // becomes 3.
  for (const SpawningData& data : _queuedSpawns)
    for (size_t s = static_cast<size_t>(data.spawnStackIndex); s < data.spawnStacks.size(); ++s)
      unspawned += std::max(0, data.spawnStacks[s].count);
  for (int i = _subWaveIndex; i < _maxWaves; ++i)
    for (const EnemySpawnStack& stack : _curWave->waveDatas[static_cast<size_t>(i)].spawnStacks)
      unspawned += stack.count;
  _queuedSpawns.clear();
  // Keeps the update from queuing the remaining sub-waves.
  _subWaveIndex = _maxWaves;
  enemiesThisWave->SetValue(enemiesThisWave->Value() - unspawned);
  CompleteWaveIfDone();
  UpdateRemainingEnemies();
}

void EnemyWaveSystem::CompleteLevel() {
  if (currentWaveIndex->Value() >= WaveCount()) return;
  _queuedSpawns.clear();
  _subWaveIndex = _maxWaves;
  // No countdown may start another wave after the win.
  timeToNextSpawnStart->SetValue(FLT_MAX);
  if (hudUI) {
    hudUI->HideTimer();
    hudUI->HideEnemyCounter();
  }
  // PrepareNextWave adds one, so it must start from the last index to land on the win: with 5
  // waves, 4 becomes 5.
  currentWaveIndex->SetValue(WaveCount() - 1);
  PrepareNextWave();
}

bool EnemyWaveSystem::PrepareNextWave() {
  currentWaveIndex->SetValue(currentWaveIndex->Value() + 1);
  if (currentWaveIndex->Value() >= WaveCount()) {
    Korvelsoft::DevLog::Log(LOG_CATEGORY, WON_GAME_MESSAGE);
    allWaveCompleteEvent->Raise();
    return false;
  }
  // Listeners already see the new index, but waveStarted is still true and the new countdown is
  // not yet set.
  waveEndEvent->Raise();
  timeToNextSpawnStart->SetValue(
      spawnWave->Wave(static_cast<size_t>(currentWaveIndex->Value())).secondsBeforeNextWave.Value());
  waveStarted->SetValue(false);
  if (hudUI) hudUI->ShowTimer();
  return true;
}

void EnemyWaveSystem::OnUpdateWaveIndex() {
  // The index counts from 0 and the display from 1. After a win with 5 waves the index is 5, and
  // the clamp keeps the display at 5 rather than 6.
  waveDisplayCounter->SetValue(
      Engine::Mathf::Clamp(currentWaveIndex->Value() + 1, 0, numberOfWaves->Value()));
}

}  // namespace Pitfray
