#pragma once
#include <memory>
#include <string>

#include "game/traps/SpinnerTrapData.h"

namespace Pitfray {

// One side of the trap's enemy/player pair: the tag of the colliders it applies to and the
// record used for a hit on them. The record is shared with the upgrade list it was loaded from.
struct SpinnerTrapGameSettings {
  std::string colliderTag;
  std::shared_ptr<SpinnerTrapData> trapData = std::make_shared<SpinnerTrapData>();
};

}  // namespace Pitfray
