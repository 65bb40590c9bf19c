#pragma once
#include <cstdint>

#include "platform/engine/Template.h"

namespace Pitfray {

class Enemy;

// How many enemies of one template a sub-wave spawns. Counts are expected to be at least 1.
struct EnemySpawnStack {
  Engine::Template<Enemy> enemyTemplate;
  int32_t count = 0;
};

}  // namespace Pitfray
