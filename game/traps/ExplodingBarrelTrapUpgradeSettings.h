#pragma once
#include <memory>
#include <vector>

#include "game/traps/ExplodingBarrelTrapData.h"

namespace Pitfray {

// The kind's records by upgrade level, starting at 0. Loading a level makes a settings asset
// refer to the record itself, not to a copy.
struct ExplodingBarrelTrapUpgradeSettings {
  std::vector<std::shared_ptr<ExplodingBarrelTrapData>> trapDatas;  // authored name: keep the spelling
};

}  // namespace Pitfray
