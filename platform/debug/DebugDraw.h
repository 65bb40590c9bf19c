#pragma once
#include <string_view>

#include "platform/engine/Math.h"

namespace Engine {

// Shapes for looking at what the game does: drawn over the scene, in world space, for
// `duration` seconds of game time from the frame they are asked for (0: that frame only), then
// gone. Each call stands alone, so a shape wanted every frame is asked for every frame with
// duration 0. Game time stops with a paused game, and so do the shapes. Calls with no world
// are dropped; headless worlds keep the shapes too (nothing draws them), so tests can see them.
class DebugDraw {
 public:
  static void Line(Vector3 from, Vector3 to, Color color, float duration = 0.0f);
  // A circle about `normal` (the ground plane's by default).
  static void Circle(Vector3 center, float radius, Color color, float duration = 0.0f,
                     Vector3 normal = Vector3::up());
  // Three great circles, one about each axis.
  static void Sphere(Vector3 center, float radius, Color color, float duration = 0.0f);
  // The twelve edges of a box of `size`, turned by `rotation` about its centre.
  static void Box(Vector3 center, Vector3 size, Quaternion rotation, Color color, float duration = 0.0f);
  // Text centred on a world point, facing the screen at a fixed size.
  static void Text(Vector3 position, std::string_view text, Color color, float duration = 0.0f);
  // Text at a screen point in pixels (origin bottom left, the text's upper left corner there).
  static void ScreenText(Vector2 position, std::string_view text, Color color, float duration = 0.0f);
};

}  // namespace Engine
