#pragma once
#include <cstdint>

namespace Pitfray {

// What a hit carried; made fresh for every OnHit.
class HitData {
 public:
  explicit HitData(int32_t damage) : damage(damage) {}
  int32_t damage;
};

}  // namespace Pitfray
