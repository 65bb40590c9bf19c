/*
 * Finds the player and the health system once, in Awake, and hands both to each enemy it makes. An
 * empty template spawns nothing, and without a position system the enemy appears at the origin.
 */
#include "game/level/EnemySpawnSystem.h"

#include "game/combat/Enemy.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/Player.h"
#include "game/level/EnemySpawnPositionSystem.h"
#include "platform/engine/World.h"

namespace Pitfray {

void EnemySpawnSystem::Awake() {
  _player = Engine::FindFirstObjectByType<Player>();
  _healthSystem = Engine::FindFirstObjectByType<HealthSystem>();
}

void EnemySpawnSystem::SpawnEnemy(const Engine::Template<Enemy>& enemyTemplate) {
  if (!enemyTemplate) return;
  const Engine::Vector3 position =
      spawnPositionSystem ? spawnPositionSystem->GetRandomSpawnPosition() : Engine::Vector3::zero();
  Enemy& enemy = Engine::Instantiate(enemyTemplate, position, Engine::Quaternion::identity());
  enemy.SetTarget(_player.get());
  enemy.SetHealthSystem(_healthSystem.get());
}

}  // namespace Pitfray
