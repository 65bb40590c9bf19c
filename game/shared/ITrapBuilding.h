#pragma once
#include <vector>

#include "game/shared/TrapId.h"

namespace Pitfray {

// What the rest of the level asks of its trap building system. Game over finds the level's one
// implementation in the scene when the level ends, so level flow does not depend on the traps.
class ITrapBuilding {
 public:
  virtual ~ITrapBuilding() = default;
  // Every built trap's kind in build order.
  virtual std::vector<TrapId> GetActiveTrapIds() const = 0;
};

}  // namespace Pitfray
