#pragma once
#include "platform/engine/Component.h"
#include "platform/vars/GameEvent.h"
#include "platform/vars/Variable.h"

namespace Pitfray {

// Counts every enemy death of the level (the wave system counts per wave).
class EnemyKillTrackingSystem : public Engine::Component {
 public:
  Engine::Variable<int>* enemyKilled = nullptr;
  Engine::GameEvent* enemyDeathEvent = nullptr;

  void OnEnemyKilled();

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace Pitfray
