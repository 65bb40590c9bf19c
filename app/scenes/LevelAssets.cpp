/*
 * Binds the members of LevelAssets to objects looked up by name in an asset registry. Since the
 * members are references, two LevelAssets over one registry work on the same variables, events and
 * settings. A scene that keeps the address of a member therefore points at the registry's object,
 * and the LevelAssets itself may go.
 */
#include "app/scenes/LevelAssets.h"

#include "game/level/MainGameSystem.h"
#include "game/level/MainMenuUI.h"
#include "game/level/SaveGameSystem.h"

namespace Pitfray {
namespace {

// A variable whose starting value is not the type's default: given once, when it is first made.
Engine::Variable<int>& Declared(Engine::Assets& a, const char* name, int initial) {
  // Contains has to be asked first: fetching the variable makes it, so a later check would find
  // the name and skip Initialize. A value set since then, such as a chosen levelToPlay, survives
  // the next LevelAssets.
  const bool declared = a.Contains(name);
  Engine::Variable<int>& v = a.Variable<int>(name);
  if (!declared) v.Initialize(initial);
  return v;
}

}  // namespace

// PrepareLevelAssets fills the lists under these names and BuildLevelSystems looks one up, so both
// must take the name from here; index 2 gives "SpawnLocations_Level3".
std::string LevelAssets::SpawnLocationsName(size_t levelIndex) {
  return "SpawnLocations_Level" + std::to_string(levelIndex + 1);
}

LevelAssets::LevelAssets(Engine::Assets& a)
    : registry(a),
      enemiesKilledCurrentWave(a.Variable<int>(ENEMIES_KILLED_CURRENT_WAVE)),
      enemiesThisWave(a.Variable<int>(ENEMIES_THIS_WAVE)),
      numberOfWaves(a.Variable<int>(NUMBER_OF_WAVES)),
      currentWaveIndex(a.Variable<int>(CURRENT_WAVE_INDEX)),
      waveDisplayCounter(a.Variable<int>(WAVE_DISPLAY_COUNTER)),
      enemiesRemaining(a.Variable<int>(ENEMIES_REMAINING)),
      timeToNextSpawnStart(a.Variable<float>(TIME_TO_NEXT_SPAWN_START)),
      hasSetMinimumTraps(a.Variable<bool>(HAS_SET_MINIMUM_TRAPS)),
      waveStarted(a.Variable<bool>(WAVE_STARTED)),
      totalEnemies(a.Variable<int>(TOTAL_ENEMIES)),
      enemyKilled(a.Variable<int>(ENEMY_KILLED)),
      trapsBuiltCounter(a.Variable<int>(TRAPS_BUILT_COUNTER)),
      coinGainThisRun(a.Variable<int>(COIN_GAIN_THIS_RUN)),
      levelIndex(a.Variable<int>(SaveGameSystem::LEVEL_INDEX)),
      levelToPlay(Declared(a, MainGameSystem::LEVEL_TO_PLAY, MainMenuUI::NO_LEVEL)),
      levelPlayed(Declared(a, MainGameSystem::LEVEL_PLAYED, 0)),
      enemyDeath(a.Event(ENEMY_DEATH)),
      waveStart(a.Event(WAVE_START)),
      waveEnd(a.Event(WAVE_END)),
      allWaveComplete(a.Event(ALL_WAVE_COMPLETE)),
      levelStarted(a.Event(LEVEL_STARTED)),
      playerDeath(a.Event(PLAYER_DEATH)),
      healthWarning(a.EventOf<bool>(HEALTH_WARNING)),
      levelEnd(a.EventOf<LevelEndData>(LEVEL_END)),
      gameSpawnWave(a.Settings<SpawnWaveData>(GAME_SPAWN_WAVE)),
      levelCollection(a.List<std::shared_ptr<const SpawnWaveData>>(LEVEL_COLLECTION)),
      damageSystem(a.Settings<DamageSystem>(DAMAGE_SYSTEM)),
      invincibilitySystem(a.Settings<InvincibilitySystem>(INVINCIBILITY_SYSTEM)),
      coinSpawnerSystem(a.Settings<CoinSpawnerSystem>(COIN_SPAWNER_SYSTEM)) {
  // Both objects belong to the registry, so the link stays good after this LevelAssets is gone.
  damageSystem.invincibilitySystem = &invincibilitySystem;
}

}  // namespace Pitfray
