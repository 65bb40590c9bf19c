/*
 * Keeps circles for standing traps and line segments for flying shots, and prices a ground
 * position against them. Gather has to run before Cost for the prices to be current: it drops the
 * circles of vanished traps, measures traps it has not met and rebuilds the shots from nothing.
 * Cost adds up every danger near the position, so 0 means that none is close.
 */
#include "app/autoplay/Hazards.h"

#include <algorithm>
#include <cmath>

#include "app/autoplay/Ground.h"
#include "game/combat/Projectile.h"
#include "game/traps/TrapBuildingSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Pitfray {

using Engine::Vector3;

void Hazards::Gather(Engine::World& world, const TrapBuildingSystem* building) {
  _trapReach.erase(
      std::remove_if(_trapReach.begin(), _trapReach.end(), [](const Reach& r) { return !r.trap; }),
      _trapReach.end());
  if (building) {
    for (const TrapsBuilt& t : building->trapsBuilt()) {
      Engine::GameObject* trap = t.trapObject.get();
      if (!trap || std::any_of(_trapReach.begin(), _trapReach.end(),
                               [trap](const Reach& r) { return r.trap == trap; }))
        continue;
      // The farthest any of its colliders reaches from its root, on the ground: a spinner's
      // arm sweeps around a wall point, a pit covers its square.
      Reach reach;
      reach.trap = trap;
      reach.centre = Flat(trap->transform().position());
      _colliders.clear();
      trap->GetComponentsInChildren(_colliders, true);
      for (Engine::Collider* c : _colliders) {
        Engine::ColliderShape shape = c->shape();
        Vector3 scale = c->transform().lossyScale();
        float s = std::max(std::fabs(scale.x), std::fabs(scale.z));
        // The box takes half its diagonal, which covers it at any yaw: 2 by 2 at scale 1 gives
        // about 1.41.
        float extent =
            shape.kind == Engine::ColliderShapeKind::Box
                ? 0.5f * s * Vector3(shape.size.x, 0, shape.size.z).magnitude()
                : s * (shape.radius +
                       (shape.kind == Engine::ColliderShapeKind::Capsule ? 0.5f * shape.height : 0.0f));
        reach.radius = std::max(reach.radius, FlatDistance(c->worldCenter(), reach.centre) + extent);
      }
      // The player's own size and a step of margin.
      reach.radius += 0.8f;
      _trapReach.push_back(reach);
    }
  }
  _shots.clear();
  _projectiles.clear();
  world.FindObjectsByType(_projectiles);
  for (Projectile* shot : _projectiles) {
    auto* body = shot->GetComponent<Engine::Rigidbody>();
    Vector3 at = Flat(shot->transform().position());
    Vector3 v = body ? Flat(body->velocity()) : Vector3();
    // Covers the next 0.6 seconds of flight: 6 units at a speed of 10. Without a rigidbody the
    // shot is a single point.
    _shots.push_back({at, at + v * 0.6f});
  }
}

float Hazards::Cost(const Vector3& q) const {
  float cost = 0.0f;
  for (const Reach& r : _trapReach) {
    if (!r.trap) continue;
    float d = FlatDistance(q, r.centre);
    // The price jumps to 8 at the rim and climbs to 18 at the centre; halfway in it is 13.
    if (d < r.radius) cost += 8.0f + 10.0f * (r.radius - d) / r.radius;
  }
  for (const Shot& s : _shots) {
    Vector3 seg = s.to - s.from;
    float len2 = seg.sqrMagnitude();
    // Finds the nearest point of the path, clamped to its ends. A shot that stands still has no
    // length to divide by, so its start is used.
    float t = len2 > 1e-6f ? std::clamp(Vector3::Dot(Flat(q) - s.from, seg) / len2, 0.0f, 1.0f) : 0.0f;
    float d = FlatDistance(q, s.from + seg * t);
    if (d < 1.1f) cost += 12.0f * (1.1f - d);
  }
  return cost;
}

}  // namespace Pitfray
