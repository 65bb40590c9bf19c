#pragma once
#include <cstdint>

namespace Pitfray {

// The spinner's numbers for one side (enemies or the player).
struct SpinnerTrapData {
  int32_t damage = 0;
  // Speed of the push, world units per second.
  float knockbackForce = 0.0f;
};

}  // namespace Pitfray
