/*
 * Keeps a world's debug shapes in one list, drops them when their time is up and draws the rest as
 * lines and text. Add stamps a shape with the current frame and an expiry in game time,
 * OnPointerDispatch removes what is due, and DrawOverlay goes through the list without changing
 * it. Scene teardown empties the list whatever time is left.
 */
#include "platform/debug/DebugDrawModule.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"

namespace Engine {

DebugDrawModule::DebugDrawModule(World& world) : _world(world) {
  _shapes.reserve(256);
  world.GetModule<RenderOverlays>().Add(*this);
}

// When the list is full the new shape is dropped and the older ones stay. The flag keeps a flood
// of calls from logging a warning for each.
void DebugDrawModule::Add(Shape shape, float duration) {
  if (_shapes.size() >= kMaxShapes) {
    if (!_warnedFull)
      Debug::Log(LogType::Warning, "DebugDraw",
                 "More than " + std::to_string(kMaxShapes) + " debug shapes at once; the rest are dropped");
    _warnedFull = true;
    return;
  }
  const Clock& clock = _world.clock();
  // Together with the expiry this guarantees at least one frame. With duration 0 the shape expires
  // at the very time it is added, and only the matching frame number keeps it until the next
  // frame.
  shape.frame = clock.frameCount;
  // NaN and negative durations are one frame; absurdly long ones are for ever.
  if (!(duration > 0.0f))
    shape.expiresAt = clock.time;
  else if (duration >= 1e9f)
    shape.expiresAt = INT64_MAX;
  else
    shape.expiresAt = clock.time + Clock::FromSeconds(duration);
  _shapes.push_back(std::move(shape));
}

size_t DebugDrawModule::Count(Kind kind) const {
  return static_cast<size_t>(
      std::count_if(_shapes.begin(), _shapes.end(), [kind](const Shape& s) { return s.kind == kind; }));
}

void DebugDrawModule::OnPointerDispatch() {
  const Clock& clock = _world.clock();
  // The time test includes equality, so a shape of duration 0 goes on the next frame even if game
  // time has stood still, while one with time left stays through a pause.
  std::erase_if(_shapes,
                [&](const Shape& s) { return s.frame != clock.frameCount && clock.time >= s.expiresAt; });
  // Once there is room again, the next overflow is worth a new warning.
  if (_shapes.size() < kMaxShapes) _warnedFull = false;
}

void DebugDrawModule::OnSceneTeardown() {
  _shapes.clear();
}

// Approximates the circle with kCircleSegments chords in the plane across `normal`. The helper
// axis for the cross product switches from up to right when the normal is nearly vertical, since
// crossing two nearly parallel vectors leaves almost no length to normalize.
void DebugDrawModule::DrawCircle(OverlayCanvas& canvas, Vector3 center, float radius, Vector3 normal,
                                 Color color) {
  Vector3 n = normal.normalized();
  // A unit vector has squared length 1, so less than 0.5 means the normal gave no direction, as a
  // zero vector does.
  if (n.sqrMagnitude() < 0.5f) n = Vector3::up();
  // Two axes across the normal.
  Vector3 u = Vector3::Cross(n, std::fabs(n.y) < 0.9f ? Vector3::up() : Vector3::right()).normalized();
  // `n` and `u` are perpendicular and of length 1, so `v` is too, and the points lie on a true
  // circle.
  Vector3 v = Vector3::Cross(n, u);
  Vector3 previous = center + u * radius;
  for (int i = 1; i <= kCircleSegments; ++i) {
    // With 32 segments, i = 8 is a quarter turn and lands on `v`, and i = 32 is the full turn that
    // closes the ring at its start.
    const float angle = 2.0f * Mathf::PI * static_cast<float>(i) / kCircleSegments;
    const Vector3 p = center + (u * std::cos(angle) + v * std::sin(angle)) * radius;
    canvas.WorldLine(previous, p, kLinePixels, color);
    previous = p;
  }
}

void DebugDrawModule::DrawOverlay(Layer layer, OverlayCanvas& canvas) {
  if (layer != Layer::OverScene) return;
  // Readable on a small window too.
  const float textSize = std::max(12.0f, kTextSize * canvas.referenceScale());
  for (const Shape& s : _shapes) {
    switch (s.kind) {
      case Kind::Line:
        canvas.WorldLine(s.a, s.b, kLinePixels, s.color);
        break;
      case Kind::Circle:
        DrawCircle(canvas, s.a, s.radius, s.b, s.color);
        break;
      case Kind::Sphere:
        DrawCircle(canvas, s.a, s.radius, Vector3::up(), s.color);
        DrawCircle(canvas, s.a, s.radius, Vector3::right(), s.color);
        DrawCircle(canvas, s.a, s.radius, Vector3::forward(), s.color);
        break;
      case Kind::Box: {
        const Vector3 h = s.b * 0.5f;
        Vector3 corners[8];
        // Bits 0, 1 and 2 of the index choose the sign of x, y and z: corner 5 (binary 101) is +x,
        // -y, +z. The edge loop below follows only clear bits, so each of the twelve edges is
        // drawn once, from its lower corner.
        for (int i = 0; i < 8; ++i)
          corners[i] = s.a + s.rotation * Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        // Corners differ in one bit along each edge.
        for (int i = 0; i < 8; ++i)
          for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit)) canvas.WorldLine(corners[i], corners[i | bit], kLinePixels, s.color);
        break;
      }
      case Kind::Text: {
        const Vector3 p = canvas.WorldToScreen(s.a);
        // Skips text without a positive screen depth. The break leaves only the switch, so later
        // shapes are still drawn.
        if (p.z <= 0) break;
        // The box is centred on the point, so centred text lands on it: for (400, 300) it spans x
        // from -100 to 900 and y from 250 to 350.
        canvas.ScreenText(s.text, Rect{p.x - 500, p.y - 50, 1000, 100}, textSize, s.color,
                          Text::Alignment::MiddleCenter);
        break;
      }
      case Kind::ScreenText:
        // Screen y grows upwards, so the box hangs below the point: for (20, 700) it spans y from
        // -300 to 700, with its upper left corner at the point.
        canvas.ScreenText(s.text, Rect{s.a.x, s.a.y - 1000, 2000, 1000}, textSize, s.color);
        break;
    }
  }
}

}  // namespace Engine
