#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace Pitfray {

class Enemy;
class EnemySpawnPositionSystem;
class HealthSystem;
class Player;

// Makes one enemy from a template at a random spawn position, aimed at the level's player and
// registered with its health bars. Enemies are not pooled.
class EnemySpawnSystem : public Engine::Component {
 public:
  Engine::Ref<EnemySpawnPositionSystem> spawnPositionSystem;

  // Virtual so that tests can watch what the wave system asks for.
  virtual void SpawnEnemy(const Engine::Template<Enemy>& enemyTemplate);

  Player* player() const { return _player.get(); }
  HealthSystem* healthSystem() const { return _healthSystem.get(); }

 protected:
  void Awake() override;

 private:
  Engine::Ref<Player> _player;
  Engine::Ref<HealthSystem> _healthSystem;
};

}  // namespace Pitfray
