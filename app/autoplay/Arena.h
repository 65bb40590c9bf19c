#pragma once
#include "platform/engine/Math.h"

namespace Engine {
class World;
}

namespace Pitfray {

class TrapBuildPointSystem;

// Where the bot may walk: the nearest wall on each side of the player's start, or, without
// walls, the area the level's points span with a step to spare.
struct Arena {
  float minX = -1e9f, maxX = 1e9f, minZ = -1e9f, maxZ = 1e9f;

  Engine::Vector3 centre() const { return {(minX + maxX) * 0.5f, 0.0f, (minZ + maxZ) * 0.5f}; }

  static Arena Find(Engine::World& world, Engine::Vector3 home, const TrapBuildPointSystem* points);
};

}  // namespace Pitfray
