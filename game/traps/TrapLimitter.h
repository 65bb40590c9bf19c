#pragma once
#include "platform/engine/Component.h"
#include "platform/vars/Reference.h"

namespace Pitfray {

// Caps the traps that may stand before the first wave has been cleared.
// "TrapLimitter" is the component's authored name: keep the spelling.
class TrapLimitter : public Engine::Component {
 public:
  Engine::Reference<int> firstWaveTrapLimit;
  Engine::Reference<int> currentWaveIndex;
  // The same shared variable as trap building's counter.
  Engine::Reference<int> trapsBuilt;

  // Only while the wave index is 0, and only at exactly the limit: a counter above it (the
  // limit lowered at run time) does not count as reached.
  bool HasReachedLimit() const {
    if (currentWaveIndex.Value() != 0) return false;
    return trapsBuilt.Value() == firstWaveTrapLimit.Value();
  }
};

}  // namespace Pitfray
