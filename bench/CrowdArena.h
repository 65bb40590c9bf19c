#pragma once
// The physics benchmarks' scene: N circles on a grid inside four walls, chasing one point off
// the centre. Shared so raw Box2D and the engine are timed on exactly the same crowd.
#include <cmath>

#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace CrowdArena {

constexpr float kStep = 0.02f;
constexpr float kSpeed = 8.0f;
constexpr float kRadius = 0.5f;
constexpr float kSpacing = 1.2f;
// Long enough for the largest crowd to have packed around the point and come to rest.
constexpr int kWarmUpSteps = 1000;

inline int Columns(int n) {
  return static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
}
// Half the side of the square arena: the starting grid plus a margin.
inline float HalfSide(int n) {
  return 0.5f * kSpacing * static_cast<float>(Columns(n)) + 3.0f;
}
// Grid cell i on the ground plane (x, z), centred on the origin.
inline Engine::Vector2 Start(int i, int n) {
  int cols = Columns(n);
  float offset = 0.5f * kSpacing * static_cast<float>(cols - 1);
  return {static_cast<float>(i % cols) * kSpacing - offset, static_cast<float>(i / cols) * kSpacing - offset};
}
inline Engine::Vector2 Target(int n) {
  return {0.25f * HalfSide(n), 0.0f};
}

// The walls and N bodies with a rigid body and a sphere collider through the engine;
// `equip(object, body)` adds what moves each one.
template <class Equip>
void Build(Engine::World& world, int n, Equip equip) {
  float h = HalfSide(n);
  for (int side = 0; side < 4; ++side) {
    Engine::GameObject& wall = world.CreateGameObject("Wall");
    bool vertical = side < 2;
    float at = (side % 2 == 0) ? -h : h;
    wall.transform().SetPosition(vertical ? Engine::Vector3(at, 0, 0) : Engine::Vector3(0, 0, at));
    wall.AddComponent<Engine::BoxCollider>().size =
        vertical ? Engine::Vector3(1, 1, 2 * h + 1) : Engine::Vector3(2 * h + 1, 1, 1);
  }
  for (int i = 0; i < n; ++i) {
    Engine::GameObject& go = world.CreateGameObject("Mover");
    Engine::Vector2 p = Start(i, n);
    go.transform().SetPosition({p.x, 0, p.y});
    auto& body = go.AddComponent<Engine::Rigidbody>();
    go.AddComponent<Engine::SphereCollider>().radius = kRadius;
    equip(go, body);
  }
}

inline Engine::Vector3 TargetPoint(int n) {
  Engine::Vector2 t = Target(n);
  return {t.x, 0, t.y};
}

}  // namespace CrowdArena
