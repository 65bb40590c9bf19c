#pragma once
#include <vector>

#include "framework/numbers/MinMaxFloat.h"
#include "game/level/EnemySpawnStack.h"

namespace Pitfray {

// One sub-wave: from its offset after the wave's start it spawns its stacks in order, one enemy
// at a time, at random intervals.
struct WaveData {
  std::vector<EnemySpawnStack> spawnStacks;
  Korvelsoft::MinMaxFloat spawnInterval;
  // Sub-waves are expected in ascending order of this offset.
  float spawnTimerFromStartOfWave = 0.0f;
};

}  // namespace Pitfray
