/*
 * Computes movement in two ways. WalkTo heads straight for a target, bends away from traps and
 * sidesteps for a time when the position stops changing. Heading scores standing still and a ring
 * of directions by summed cost and takes the lowest. Each remembers something between calls, so
 * Reset has to run at the start of a level, or the first decisions are measured against the
 * previous one.
 */
#include "app/autoplay/Steering.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/autoplay/Arena.h"
#include "app/autoplay/Ground.h"
#include "app/autoplay/Hazards.h"
#include "game/combat/Enemy.h"
#include "game/combat/HealthComponent.h"

namespace Pitfray {
namespace {

using Engine::Vector3;

constexpr int kDirections = 16;
// How far ahead the heading looks.
constexpr float kLookAhead = 0.35f;

// Built once, on first use, as unit vectors in the ground plane; index 4 is a quarter turn, along
// +z.
const std::array<Vector3, kDirections>& Directions() {
  static const std::array<Vector3, kDirections> table = [] {
    std::array<Vector3, kDirections> t{};
    for (int i = 0; i < kDirections; ++i) {
      double a = 2.0 * 3.14159265358979323846 * i / kDirections;
      t[i] = Vector3(static_cast<float>(std::cos(a)), 0.0f, static_cast<float>(std::sin(a)));
    }
    return t;
  }();
  return table;
}

}  // namespace

void Steering::Reset(Vector3 start) {
  _lastPosition = start;
  _stuckTime = _sidestepTime = 0.0f;
  _lastSteer = Vector3();
}

PointerIntent Steering::WalkTo(Vector3 p, Vector3 target, float arriveRadius, const Hazards& hazards,
                               bool held, float dt) {
  Vector3 d = Flat(target - p);
  float dist = d.magnitude();
  if (dist <= arriveRadius) {
    _stuckTime = _sidestepTime = 0.0f;
    return {};  // stand still: between waves a release throws nothing
  }
  Vector3 dir = d / dist;
  // Step around the reach of traps standing in the way, unless the target lies inside it.
  for (const Hazards::Reach& r : hazards.trapReach()) {
    if (!r.trap || FlatDistance(target, r.centre) < r.radius) continue;
    Vector3 off = Flat(p - r.centre);
    float d = off.magnitude();
    // The push begins half a unit outside the reach and grows inward: with a radius of 2 and a
    // distance of 2 it adds 0.75 to a direction of length 1. At the very centre there is no way
    // out to point along, so none is added.
    if (d < r.radius + 0.5f && d > 1e-3f) dir = dir + off / d * ((r.radius + 0.5f - d) * 1.5f);
  }
  if (dir.sqrMagnitude() > 1e-6f) dir = dir.normalized();
  // Blocked: walk sideways for a while.
  if (FlatDistance(p, _lastPosition) < 0.01f && held)
    _stuckTime += dt;
  else
    _stuckTime = 0.0f;
  _lastPosition = p;
  // With a dt of 0.25 the second still frame triggers this, and the sidestep lasts three frames.
  // Flipping the sign sends the next attempt round the other side.
  if (_stuckTime > 0.4f) {
    _stuckTime = 0.0f;
    _sidestepTime = 0.6f;
    _sidestepSign = -_sidestepSign;
  }
  if (_sidestepTime > 0.0f) {
    _sidestepTime -= dt;
    dir = (dir * 0.3f + Vector3(-dir.z, 0, dir.x) * _sidestepSign).normalized();
  }
  return PointerIntent::Steer(dir);
}

Vector3 Steering::Heading(const Vector3& player, const std::vector<Enemy*>& enemies, const Arena& arena,
                          const Hazards& hazards, float throwRange, bool engage, float aggression) {
  // 5.0 * 0.35 puts the candidate positions 1.75 units from the player.
  const float step = kDefaultSpeed * kLookAhead;
  Vector3 nearestPos;
  float nearestDist = 1e30f;
  for (Enemy* e : enemies) {
    if (!e->healthComponent || e->healthComponent->value <= 0) continue;
    float d = FlatDistance(player, e->WorldPos());
    if (d < nearestDist) {
      nearestDist = d;
      nearestPos = e->WorldPos();
    }
  }
  Vector3 centre = arena.centre();
  Vector3 best;
  float bestCost = 1e30f;
  // Index -1 is standing still. It is scored first and the comparison is strict, so it wins a tie.
  for (int i = -1; i < kDirections; ++i) {
    Vector3 c = i < 0 ? Vector3() : Directions()[static_cast<size_t>(i)];
    Vector3 q = player + c * step;
    float cost = 0.0f;
    const float margin = 1.5f;
    for (float dist : {q.x - arena.minX, arena.maxX - q.x, q.z - arena.minZ, arena.maxZ - q.z}) {
      // Being 0.5 from a wall costs 4; at 0.2 it costs 6.76 plus the flat 50, which outweighs most
      // other terms.
      if (dist < margin) cost += (margin - dist) * (margin - dist) * 4.0f;
      if (dist < 0.3f) cost += 50.0f;
    }
    for (Enemy* e : enemies) {
      if (!e->healthComponent || e->healthComponent->value <= 0) continue;
      Vector3 ep = e->WorldPos();
      Vector3 toward = Flat(q - ep);
      float r = toward.magnitude();
      float speed = e->maxMoveSpeed * e->maxMoveSpeed;
      // The enemy is moved toward the candidate as well, at most onto it, so the distance is
      // judged where both would be.
      if (r > 1e-3f) ep = ep + toward / r * std::min(speed * kLookAhead, r);
      r = FlatDistance(q, ep);
      // Out of reach of a fighter; a shooter outranges the throw, so it is closed in on instead.
      float keep = std::min(e->attackStartRange + 1.2f, throwRange * 0.7f);
      // With an attack range of 1.5 and a throw range of 6, keep is 2.7, and a distance of 1.7
      // costs 6. An attack range of 10 is cut to 4.2.
      if (r < keep) cost += (keep - r) * (keep - r) * 6.0f;
      cost += 0.5f / std::max(r, 0.5f);
    }
    // With a throw range of 8, an enemy 10 away costs 1.6 at aggression 0 and 4.8 at aggression 1.
    if (engage && nearestDist < 1e29f)
      cost += 0.4f * (1.0f + 2.0f * aggression) *
              std::max(0.0f, FlatDistance(q, nearestPos) - 0.75f * throwRange);
    cost += hazards.Cost(q) / (1.0f + aggression);
    cost += 0.02f * FlatDistance(q, centre);
    // Favours the previous heading slightly, so near ties do not make the player jitter.
    cost -= 0.05f * Vector3::Dot(c, _lastSteer);
    if (cost < bestCost) {
      bestCost = cost;
      best = c;
    }
  }
  _lastSteer = best;
  return best;
}

}  // namespace Pitfray
