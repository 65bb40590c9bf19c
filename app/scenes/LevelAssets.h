#pragma once
#include "game/coins/CoinSpawnerSystem.h"
#include "game/combat/DamageSystem.h"
#include "game/combat/InvincibilitySystem.h"
#include "game/level/SpawnWaveData.h"
#include "game/level/SpawnWaveDataCollection.h"
#include "game/shared/LevelEndData.h"
#include "platform/vars/Assets.h"

namespace Pitfray {

// The shared variables, events and settings a level is wired with, looked up once by name in
// the process's asset registry. Every scene that holds a level (and every Part that reads the
// wave counters) uses these names.
struct LevelAssets {
  static constexpr const char* ENEMIES_KILLED_CURRENT_WAVE = "EnemiesKilledCurrentWave";
  static constexpr const char* ENEMIES_THIS_WAVE = "EnemiesThisWave";
  static constexpr const char* NUMBER_OF_WAVES = "NumberOfWaves";
  static constexpr const char* CURRENT_WAVE_INDEX = "CurrentWaveIndex";
  static constexpr const char* WAVE_DISPLAY_COUNTER = "WaveDisplayCounter";
  static constexpr const char* ENEMIES_REMAINING = "EnemiesRemaining";
  static constexpr const char* TIME_TO_NEXT_SPAWN_START = "TimeToNextSpawnStart";
  static constexpr const char* HAS_SET_MINIMUM_TRAPS = "HasSetMinimumTraps";
  static constexpr const char* WAVE_STARTED = "WaveStarted";
  static constexpr const char* TOTAL_ENEMIES = "TotalEnemies";
  static constexpr const char* ENEMY_KILLED = "EnemyKilled";
  static constexpr const char* TRAPS_BUILT_COUNTER = "TrapsBuiltCounter";
  static constexpr const char* COIN_GAIN_THIS_RUN = "CoinGainThisRun";
  static constexpr const char* ENEMY_DEATH = "EnemyDeath";
  static constexpr const char* WAVE_START = "WaveStart";
  static constexpr const char* WAVE_END = "WaveEnd";
  static constexpr const char* ALL_WAVE_COMPLETE = "AllWaveComplete";
  static constexpr const char* LEVEL_STARTED = "LevelStarted";
  static constexpr const char* PLAYER_DEATH = "PlayerDeath";
  static constexpr const char* HEALTH_WARNING = "HealthWarning";
  static constexpr const char* LEVEL_END = "LevelEnd";
  static constexpr const char* GAME_SPAWN_WAVE = "GameSpawnWave";
  static constexpr const char* LEVEL_COLLECTION = "LevelCollection";
  static constexpr const char* DAMAGE_SYSTEM = "DamageSystem";
  static constexpr const char* INVINCIBILITY_SYSTEM = "InvincibilitySystem";
  static constexpr const char* COIN_SPAWNER_SYSTEM = "CoinSpawnerSystem";
  // "SpawnLocations_Level1" for the first level, and so on.
  static std::string SpawnLocationsName(size_t levelIndex);

  explicit LevelAssets(Engine::Assets& assets);

  Engine::Assets& registry;
  Engine::Variable<int>& enemiesKilledCurrentWave;
  Engine::Variable<int>& enemiesThisWave;
  Engine::Variable<int>& numberOfWaves;
  Engine::Variable<int>& currentWaveIndex;
  Engine::Variable<int>& waveDisplayCounter;
  Engine::Variable<int>& enemiesRemaining;
  Engine::Variable<float>& timeToNextSpawnStart;
  Engine::Variable<bool>& hasSetMinimumTraps;
  Engine::Variable<bool>& waveStarted;
  Engine::Variable<int>& totalEnemies;
  Engine::Variable<int>& enemyKilled;
  Engine::Variable<int>& trapsBuiltCounter;
  Engine::Variable<int>& coinGainThisRun;
  Engine::Variable<int>& levelIndex;  // the saved one
  // A won level played again (from the menu), or MainMenuUI::NO_LEVEL; not saved.
  Engine::Variable<int>& levelToPlay;
  // The level the last level scene set up, whichever way it was chosen.
  Engine::Variable<int>& levelPlayed;
  Engine::GameEvent& enemyDeath;
  Engine::GameEvent& waveStart;
  Engine::GameEvent& waveEnd;
  Engine::GameEvent& allWaveComplete;
  Engine::GameEvent& levelStarted;
  Engine::GameEvent& playerDeath;
  Engine::GameEventOf<bool>& healthWarning;
  Engine::GameEventOf<LevelEndData>& levelEnd;
  SpawnWaveData& gameSpawnWave;
  SpawnWaveDataCollection& levelCollection;
  DamageSystem& damageSystem;
  InvincibilitySystem& invincibilitySystem;
  CoinSpawnerSystem& coinSpawnerSystem;
};

}  // namespace Pitfray
