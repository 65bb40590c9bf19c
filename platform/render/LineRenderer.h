#pragma once
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Renderer.h"

namespace Engine {

// A polyline of camera-facing strips through its points, widths and colours blended from the
// first point to the last.
class LineRenderer : public Renderer {
 public:
  LineRenderer() : Renderer(Kind::Line) {}

  float startWidth = 1.0f;
  float endWidth = 1.0f;
  float widthMultiplier = 1.0f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  // Points in world space, or in the object's local space when false.
  bool useWorldSpace = true;
  // Joins the last point back to the first.
  bool loop = false;

  int positionCount() const { return static_cast<int>(_positions.size()); }
  // New points start at the origin; existing ones are kept.
  void SetPositionCount(int count);
  // An index outside [0, positionCount) is logged as an error and changes nothing.
  void SetPosition(int index, Vector3 position);
  // Outside the range: logged, and the origin is returned.
  Vector3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vector3>& positions);
  const std::vector<Vector3>& positions() const { return _positions; }

  void SetWidth(float width) { startWidth = endWidth = width; }
  void SetColor(Color color) { startColor = endColor = color; }
  // Width and colour at a fraction 0..1 along the line.
  float WidthAt(float t) const;
  Color ColorAt(float t) const;

 private:
  std::vector<Vector3> _positions;
};

}  // namespace Engine
