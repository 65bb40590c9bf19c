/*
 * Derives the rectangle the bot may walk in from the level's box colliders. Each long box tightens
 * the side it lies on, as seen from `home`, up to its inner face, so the nearest wall on a side
 * wins whatever order the boxes come in. Sides that no wall has set are filled in afterwards from
 * the span of the spawn and build points.
 */
#include "app/autoplay/Arena.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/level/EnemySpawnPositionSystem.h"
#include "game/traps/TrapBuildPointSystem.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace Pitfray {

using Engine::Vector3;

// The walls are the level's fixed boxes.
Arena Arena::Find(Engine::World& world, Vector3 home, const TrapBuildPointSystem* points) {
  Arena a;
  std::vector<Engine::BoxCollider*> boxes;
  world.FindObjectsByType(boxes);
  for (Engine::BoxCollider* box : boxes) {
    if (box->isTrigger || box->attachedRigidbody()) continue;
    Vector3 c = box->worldCenter();
    Vector3 s = box->size;
    Vector3 scale = box->transform().lossyScale();
    s = Vector3(std::fabs(s.x * scale.x), 0.0f, std::fabs(s.z * scale.z));
    // A wall is much longer than it is thick; its yaw is 0 or 90 degrees in an arena.
    float yaw = box->transform().rotation().eulerAngles().y;
    // The remainder folds the yaw into -90 to 90: 270 becomes -90 and swaps the sides, 180 becomes
    // 0 and does not.
    if (std::fabs(std::remainder(yaw, 180.0f)) > 45.0f) std::swap(s.x, s.z);
    // A wall centred at x = -10 and 1 thick puts minX at -9.5. Boxes closer to square match
    // neither branch and bound nothing.
    if (s.z > 3.0f * s.x) {  // runs along z: a side wall
      if (c.x < home.x)
        a.minX = std::max(a.minX, c.x + 0.5f * s.x);
      else
        a.maxX = std::min(a.maxX, c.x - 0.5f * s.x);
    } else if (s.x > 3.0f * s.z) {  // runs along x
      if (c.z < home.z)
        a.minZ = std::max(a.minZ, c.z + 0.5f * s.z);
      else
        a.maxZ = std::min(a.maxZ, c.z - 0.5f * s.z);
    }
  }
  // A side still near its 1e9 default found no wall.
  if (a.minX < -1e8f || a.maxX > 1e8f || a.minZ < -1e8f || a.maxZ > 1e8f) {
    float minX = home.x, maxX = home.x, minZ = home.z, maxZ = home.z;
    auto extend = [&](Vector3 p) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minZ = std::min(minZ, p.z);
      maxZ = std::max(maxZ, p.z);
    };
    if (auto* spawns = world.FindFirstObjectByType<EnemySpawnPositionSystem>())
      if (spawns->spawnLocations)
        for (const Vector3& p : *spawns->spawnLocations) extend(p);
    if (points && points->buildPoints)
      for (const TrapBuildPoint& p : *points->buildPoints) extend(p.triggerPosition);
    if (a.minX < -1e8f) a.minX = minX - 1.0f;
    if (a.maxX > 1e8f) a.maxX = maxX + 1.0f;
    if (a.minZ < -1e8f) a.minZ = minZ - 1.0f;
    if (a.maxZ > 1e8f) a.maxZ = maxZ + 1.0f;
  }
  return a;
}

}  // namespace Pitfray
