/*
 * Keeps the points of a line and blends width and colour between its two ends. Access by index
 * goes through InRange, so a bad index is logged instead of touching memory outside the list.
 */
#include "platform/render/LineRenderer.h"

#include <string>

#include "platform/engine/Debug.h"

namespace Engine {
namespace {
bool InRange(int index, int count, const char* what) {
  if (index >= 0 && index < count) return true;
  Debug::Log(LogType::Error, "LineRenderer",
             std::string(what) + " index " + std::to_string(index) + " out of bounds (positionCount " +
                 std::to_string(count) + ")");
  return false;
}
}  // namespace

void LineRenderer::SetPositionCount(int count) {
  // A negative count empties the line. Points cut off by shrinking are gone and do not return when
  // it grows again.
  _positions.resize(static_cast<size_t>(count < 0 ? 0 : count));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (InRange(index, positionCount(), "SetPosition")) _positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (!InRange(index, positionCount(), "GetPosition")) return Vector3::zero();
  return _positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) {
  // Replaces the whole line, so the point count changes too.
  _positions = positions;
}

float LineRenderer::WidthAt(float t) const {
  // Widths 2 and 4 with multiplier 3 give 9 at t = 0.5.
  return Mathf::Lerp(startWidth, endWidth, t) * widthMultiplier;
}

Color LineRenderer::ColorAt(float t) const {
  return Color::Lerp(startColor, endColor, t);
}

}  // namespace Engine
