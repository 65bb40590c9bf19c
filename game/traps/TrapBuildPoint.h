#pragma once
#include "platform/engine/Math.h"
#include "platform/vars/Reference.h"
#include "platform/vars/SharedList.h"
#include "platform/vars/Variable.h"

namespace Pitfray {

// One build point of a level, authored. Its index in the level's list is its identity.
struct TrapBuildPoint {
  // Where the trap goes; y > 0 makes it a wall point.
  Engine::Vector3 trapPosition;
  // The trap's rotation as Euler angles in degrees (x, y, z), not a direction.
  Engine::Vector3 trapForward;
  // Where the player stands to build.
  Engine::Vector3 triggerPosition;

  bool operator==(const TrapBuildPoint&) const = default;
};

using TrapBuildPointCollection = Engine::SharedList<TrapBuildPoint>;
// Offered by the shared-variable facility; nothing in the game reads or writes them.
using TrapBuildPointVariable = Engine::Variable<TrapBuildPoint>;
using TrapBuildPointReference = Engine::Reference<TrapBuildPoint>;

}  // namespace Pitfray
