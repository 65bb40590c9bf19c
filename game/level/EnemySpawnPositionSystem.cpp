/*
 * Draws an index into the shared list on each call and remembers nothing, so a position can repeat
 * at once.
 */
#include "game/level/EnemySpawnPositionSystem.h"

#include "platform/engine/Random.h"

namespace Pitfray {

Engine::Vector3 EnemySpawnPositionSystem::GetRandomSpawnPosition() const {
  if (!spawnLocations || spawnLocations->Empty()) return Engine::Vector3::zero();
  const int index = Engine::Random::Range(0, static_cast<int>(spawnLocations->Count()));
  return (*spawnLocations)[static_cast<size_t>(index)];
}

}  // namespace Pitfray
