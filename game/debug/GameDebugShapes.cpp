/*
 * Draws rings and crosses on the ground late in each frame, and nothing while debug shapes are
 * hidden. Enemies and barrels are looked up afresh every time, so new and removed ones need no
 * bookkeeping; the member vectors only keep their storage between frames. Spawn positions come
 * from the shared list set on this component or, failing that, from the level's spawn position
 * system.
 */
#include "game/debug/GameDebugShapes.h"

#include "game/combat/DistanceBasedAttack.h"
#include "game/combat/Enemy.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/MinotaurAttack.h"
#include "game/level/EnemySpawnPositionSystem.h"
#include "game/traps/ExplodingBarrel.h"
#include "game/traps/ExplodingBarrelTrapBehaviour.h"
#include "platform/debug/DebugDraw.h"
#include "platform/debug/DebugShapes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/SphereCollider.h"

namespace Pitfray {
namespace {
using Engine::DebugDraw;
using Engine::Vector3;

// Rings lie a little above the ground, the colliders' outlines under them.
Vector3 Ground(Vector3 p, float lift = 0.1f) {
  // The object's own height is dropped, so shapes drawn with the same lift lie in one plane.
  return {p.x, lift, p.z};
}
}  // namespace

void GameDebugShapes::LateUpdate() {
  if (!Engine::DebugShapes::Visible()) return;
  _enemies.clear();
  world().FindObjectsByType(_enemies);
  for (Enemy* e : _enemies) {
    const HealthComponent* h = e->GetHealthComponent();
    // The dead get no rings; an enemy without a health component is still drawn.
    if (h && h->value <= 0) continue;
    const Vector3 at = Ground(e->WorldPos());
    DebugDraw::Circle(at, e->attackStartRange, kAttackStartColor);
    // Reach depends on the kind of attack. One that matches neither cast shows only its start
    // range.
    if (auto* distance = dynamic_cast<DistanceBasedAttack*>(e->attackComponent))
      DebugDraw::Circle(at, distance->attackHitRange, kAttackReachColor);
    if (auto* swing = dynamic_cast<MinotaurAttack*>(e->attackComponent); swing && swing->weaponCollider)
      // The swing's sphere is switched off between strikes; this is where it would hit.
      DebugDraw::Circle(Ground(swing->weaponCollider->transform().position()), swing->weaponCollider->radius,
                        kAttackReachColor);
  }
  _barrels.clear();
  world().FindObjectsByType(_barrels);
  for (ExplodingBarrel* b : _barrels)
    if (!b->Exploded()) DebugDraw::Circle(Ground(b->transform().position()), b->blastRadius(), kBlastColor);

  const Engine::SharedList<Vector3>* spawns = spawnLocations;
  if (!spawns)
    if (const auto* system = world().FindFirstObjectByType<EnemySpawnPositionSystem>())
      spawns = system->spawnLocations;
  if (!spawns) return;
  // Each arm of the cross ends about 0.707 from the centre, so the 0.7 circle runs almost through
  // the tips.
  for (const Vector3& p : *spawns) {
    const Vector3 c = Ground(p);
    DebugDraw::Line(c + Vector3(-0.5f, 0, -0.5f), c + Vector3(0.5f, 0, 0.5f), kSpawnColor);
    DebugDraw::Line(c + Vector3(-0.5f, 0, 0.5f), c + Vector3(0.5f, 0, -0.5f), kSpawnColor);
    DebugDraw::Circle(c, 0.7f, kSpawnColor);
  }
}

}  // namespace Pitfray
