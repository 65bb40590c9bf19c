#pragma once
#include <memory>
#include <vector>

#include "game/level/EnemyWaveData.h"

namespace Pitfray {

// The wave list of one level. The list object is shared: level set-up points the level's
// working asset at the chosen level's list instead of copying it.
using EnemyWaveDataList = std::vector<std::shared_ptr<const EnemyWaveData>>;

struct SpawnWaveData {
  std::shared_ptr<const EnemyWaveDataList> enemyWaveData = std::make_shared<const EnemyWaveDataList>();

  size_t WaveCount() const { return enemyWaveData ? enemyWaveData->size() : 0; }
  const EnemyWaveData& Wave(size_t index) const { return *(*enemyWaveData)[index]; }
};

}  // namespace Pitfray
