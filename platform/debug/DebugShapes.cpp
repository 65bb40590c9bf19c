#include "platform/debug/DebugShapes.h"

#include "platform/debug/DebugDraw.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {
namespace {
// Footprints sit just above the ground so the floor never hides them.
constexpr float kLift = 0.05f;
}  // namespace

DebugShapes::~DebugShapes() = default;

bool DebugShapes::Visible() {
  World* world = World::CurrentOrNull();
  const DebugShapes* shapes = world ? world->FindModule<DebugShapes>() : nullptr;
  return shapes && shapes->_visible;
}

void DebugShapes::SetVisible(bool visible) {
  if (World* world = World::CurrentOrNull()) {
    if (!visible && !world->FindModule<DebugShapes>()) return;
    world->GetModule<DebugShapes>().SetShown(visible);
  }
}

void DebugShapes::SetShown(bool visible) {
  _visible = visible;
  Observe(visible);
}

void DebugShapes::Observe(bool on) {
  PhysicsWorld* physics = _world.FindModule<PhysicsWorld>();
  if (!physics) {
    _observing = false;
    return;
  }
  if (on)
    physics->queryObserver = [this](const OverlapQuery& q) { OnQuery(q); };
  else if (_observing)
    physics->queryObserver = nullptr;
  _observing = on;
}

void DebugShapes::OnQuery(const OverlapQuery& q) {
  const Vector3 c(q.center.x, kLift, q.center.z);
  DebugDraw::Circle(c, q.radius, kQueryColor, kQuerySeconds);
}

void DebugShapes::OnCameraPose() {
  if (!_visible) return;
  // The physics may have come after the switch was turned on.
  if (!_observing) Observe(true);
  _colliders.clear();
  _world.FindObjectsByType(_colliders);
  ColliderOutline outline;
  for (Collider* c : _colliders) {
    if (!c->enabled() || !c->GetOutline(outline)) continue;
    const Color color = c->isTrigger ? kTriggerColor : kColliderColor;
    const float y = c->transform().position().y + kLift;
    if (outline.circle) {
      DebugDraw::Circle({outline.center.x, y, outline.center.z}, outline.radius, color);
      continue;
    }
    // Box2D keeps a skin of `radius` around the polygon: the true edge lies that far out.
    const int n = outline.vertexCount;
    for (int i = 0; i < n; ++i) {
      Vector3 a = outline.vertices[static_cast<size_t>(i)],
              b = outline.vertices[static_cast<size_t>((i + 1) % n)];
      if (outline.radius > 0) {
        const Vector3 edge = b - a;
        const Vector3 out = Vector3(edge.z, 0, -edge.x).normalized() * outline.radius;
        // Vertices wind counter-clockwise in Box2D's (x, y) = our (x, z): outward is to the right.
        a += out;
        b += out;
      }
      DebugDraw::Line({a.x, y, a.z}, {b.x, y, b.z}, color);
    }
  }
}

void DebugShapes::OnFrameEnd() {
  // A scene change rebuilds the physics world's hooks with it; keep observing.
  if (_visible && !_observing) Observe(true);
}

}  // namespace Engine
