/*
 * Sets the shared kill count to 0 at the start, then adds one for each death event until it is
 * destroyed.
 */
#include "game/level/EnemyKillTrackingSystem.h"

namespace Pitfray {

void EnemyKillTrackingSystem::Start() {
  enemyKilled->SetValue(0);
  enemyDeathEvent->AddListener(this, &EnemyKillTrackingSystem::OnEnemyKilled);
}

void EnemyKillTrackingSystem::OnDestroy() {
  if (enemyDeathEvent) enemyDeathEvent->RemoveListener(this, &EnemyKillTrackingSystem::OnEnemyKilled);
}

void EnemyKillTrackingSystem::OnEnemyKilled() {
  enemyKilled->SetValue(enemyKilled->Value() + 1);
}

}  // namespace Pitfray
