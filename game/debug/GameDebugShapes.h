#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/vars/SharedList.h"

namespace Pitfray {

class Enemy;
class EnemySpawnPositionSystem;
class ExplodingBarrel;

// The game's part of the debug shapes, drawn while they are shown (the engine draws colliders,
// trigger volumes and overlap queries): each enemy's attack range (where it starts its attack,
// red) and reach (where a strike lands, orange), each barrel's blast radius (yellow), and the
// level's spawn positions (magenta crosses).
class GameDebugShapes : public Engine::Component {
 public:
  static constexpr Engine::Color kAttackStartColor{1.0f, 0.25f, 0.25f, 0.9f};
  static constexpr Engine::Color kAttackReachColor{1.0f, 0.55f, 0.2f, 0.9f};
  static constexpr Engine::Color kBlastColor{1.0f, 0.9f, 0.2f, 0.9f};
  static constexpr Engine::Color kSpawnColor{1.0f, 0.3f, 1.0f, 0.9f};

  Engine::SharedList<Engine::Vector3>* spawnLocations = nullptr;

 protected:
  void LateUpdate() override;

 private:
  std::vector<Enemy*> _enemies;
  std::vector<ExplodingBarrel*> _barrels;
};

}  // namespace Pitfray
