#pragma once
#include <vector>

#include "game/level/WaveData.h"
#include "platform/vars/Reference.h"

namespace Pitfray {

// One wave (a settings asset): the countdown that runs before it and its sub-waves.
struct EnemyWaveData {
  Engine::Reference<float> secondsBeforeNextWave;
  std::vector<WaveData> waveDatas;  // the authored field name: keep the spelling
};

}  // namespace Pitfray
