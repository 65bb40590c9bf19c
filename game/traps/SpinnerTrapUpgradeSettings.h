#pragma once
#include <memory>
#include <vector>

#include "game/traps/SpinnerTrapData.h"

namespace Pitfray {

// The kind's records by upgrade level, starting at 0. Loading a level makes a settings asset
// refer to the record itself, not to a copy.
struct SpinnerTrapUpgradeSettings {
  std::vector<std::shared_ptr<SpinnerTrapData>> trapDatas;  // authored name: keep the spelling
};

}  // namespace Pitfray
