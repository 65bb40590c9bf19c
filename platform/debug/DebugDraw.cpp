/*
 * Packs each drawing request into one Shape and hands it to the current world's DebugDrawModule,
 * which keeps it, times it out and draws it. Nothing is drawn during the call itself, and without
 * a current world the request is dropped.
 */
#include "platform/debug/DebugDraw.h"

#include <string>

#include "platform/debug/DebugDrawModule.h"

namespace Engine {
namespace {
using Kind = DebugDrawModule::Kind;

// What `a`, `b` and `radius` mean depends on `kind`; DebugDrawModule::DrawOverlay reads them back
// the same way, so the two must change together.
void Add(Kind kind, Vector3 a, Vector3 b, Quaternion rotation, float radius, Color color, float duration,
         std::string_view text = {}) {
  World* world = World::CurrentOrNull();
  if (!world) return;
  DebugDrawModule::Shape s;
  s.kind = kind;
  s.a = a;
  s.b = b;
  s.rotation = rotation;
  s.radius = radius;
  s.color = color;
  // Copied because the shape may be drawn after the caller's text is gone.
  s.text.assign(text);
  world->GetModule<DebugDrawModule>().Add(std::move(s), duration);
}
}  // namespace

void DebugDraw::Line(Vector3 from, Vector3 to, Color color, float duration) {
  Add(Kind::Line, from, to, {}, 0, color, duration);
}

// The normal travels in `b`, which has no other use for a circle.
void DebugDraw::Circle(Vector3 center, float radius, Color color, float duration, Vector3 normal) {
  Add(Kind::Circle, center, normal, {}, radius, color, duration);
}

void DebugDraw::Sphere(Vector3 center, float radius, Color color, float duration) {
  Add(Kind::Sphere, center, {}, {}, radius, color, duration);
}

void DebugDraw::Box(Vector3 center, Vector3 size, Quaternion rotation, Color color, float duration) {
  Add(Kind::Box, center, size, rotation, 0, color, duration);
}

void DebugDraw::Text(Vector3 position, std::string_view text, Color color, float duration) {
  Add(Kind::Text, position, {}, {}, 0, color, duration, text);
}

// The pixel position travels in `a` with z at 0, and drawing reads only x and y.
void DebugDraw::ScreenText(Vector2 position, std::string_view text, Color color, float duration) {
  Add(Kind::ScreenText, {position.x, position.y, 0}, {}, {}, 0, color, duration, text);
}

}  // namespace Engine
