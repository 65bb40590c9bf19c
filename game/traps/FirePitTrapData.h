#pragma once
#include <cstdint>

namespace Pitfray {

// The fire pit's numbers for one side. The durations of the player record rule the pit's
// rhythm; those of the enemy record are never read.
struct FirePitTrapData {
  float preBurstDuration = 0.0f;
  float breakDuration = 0.0f;
  float damageDuration = 0.0f;
  int32_t damage = 0;
};

}  // namespace Pitfray
