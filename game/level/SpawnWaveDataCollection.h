#pragma once
#include <memory>

#include "game/level/SpawnWaveData.h"
#include "platform/vars/SharedList.h"

namespace Pitfray {

// Every level's waves, in level order.
using SpawnWaveDataCollection = Engine::SharedList<std::shared_ptr<const SpawnWaveData>>;

}  // namespace Pitfray
