#pragma once
#include <vector>

#include "framework/numbers/MinMaxFloat.h"
#include "game/level/EnemySpawnStack.h"
#include "game/level/EnemyWaveData.h"
#include "game/level/SpawnWaveData.h"
#include "game/level/WaveData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/vars/GameEvent.h"
#include "platform/vars/Variable.h"

namespace Pitfray {

class EnemySpawnSystem;
class HUD_UI;

// Drives a level's waves: the countdown before each, its sub-waves queued at their offsets and
// spawned one enemy at a time, the deaths that end it, and the end of the level. Nothing runs
// until the minimum-traps gate opens. Others follow it only through its variables and events.
class EnemyWaveSystem : public Engine::Component {
 public:
  static constexpr const char* LOG_CATEGORY = "Game";
  static constexpr const char* WON_GAME_MESSAGE = "<b><size=25>WON GAME!!</size></b>";

  // A queued sub-wave being spawned.
  struct SpawningData {
    const Korvelsoft::MinMaxFloat* interval = nullptr;  // the sub-wave's own, not a copy
    float spawnTime = 0.0f;
    int spawnStackIndex = 0;
    std::vector<EnemySpawnStack> spawnStacks;  // copies, counted down as enemies spawn
  };

  SpawnWaveData* spawnWave = nullptr;
  Engine::Variable<int>* enemiesKilledCurrentWave = nullptr;
  Engine::Variable<int>* enemiesThisWave = nullptr;
  Engine::Variable<int>* numberOfWaves = nullptr;
  Engine::Variable<int>* currentWaveIndex = nullptr;
  Engine::Variable<int>* waveDisplayCounter = nullptr;
  Engine::Variable<int>* enemiesRemaining = nullptr;
  Engine::Variable<float>* timeToNextSpawnStart = nullptr;
  Engine::Variable<bool>* hasSetMinimumTraps = nullptr;
  Engine::Variable<bool>* waveStarted = nullptr;
  Engine::Variable<int>* totalEnemies = nullptr;
  float rushTimer = 3.0f;
  Engine::GameEvent* enemyDeathEvent = nullptr;
  Engine::GameEvent* waveStartEvent = nullptr;
  Engine::GameEvent* waveEndEvent = nullptr;
  Engine::GameEvent* allWaveCompleteEvent = nullptr;
  Engine::Ref<EnemySpawnSystem> enemySpawnSystem;
  Engine::Ref<HUD_UI> hudUI;

  void OnEnemyDeath();
  void OnUpdateWaveIndex();

  // Debug entries. StopSpawning ends the running wave's spawning: the enemies it had yet to
  // spawn are counted out of it, so it ends with the death of the last one standing (at once
  // when none is). CompleteLevel ends the level as a won last wave does.
  void StopSpawning();
  void CompleteLevel();

  const std::vector<SpawningData>& queuedSpawns() const { return _queuedSpawns; }
  int subWaveIndex() const { return _subWaveIndex; }
  float waveStartTime() const { return _waveStartTime; }
  bool timerRushed() const { return _timerRushed; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void UpdateSpawnQue(float dt);
  void QueNextWaveData(const WaveData& waveData);
  static const Engine::Template<Enemy>& GetEnemyToSpawnTemplate(SpawningData& data);
  static bool HasCompletedSpawningData(const SpawningData& data);
  void SpawnNextWave();
  void SetUpSpawner(const EnemyWaveData& wave);
  void UpdateTotalNumberOfEnemiesThisWave(const EnemyWaveData& wave);
  void UpdateRemainingEnemies();
  void CompleteWaveIfDone();
  bool PrepareNextWave();
  int WaveCount() const;

  std::vector<SpawningData> _queuedSpawns;
  float _waveStartTime = 0.0f;
  int _subWaveIndex = 0;
  const EnemyWaveData* _curWave = nullptr;
  int _maxWaves = 0;
  bool _timerRushed = false;
};

}  // namespace Pitfray
