#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/render/RenderOverlay.h"

namespace Engine {

// The shapes DebugDraw was asked for in one world, and their drawing over the scene. A shape
// asked for in frame F at game time T with duration d is shown in F and in every later frame
// whose game time is below T + d: at 60 frames a second, d = 0.5 is exactly 30 frames. Shapes
// end with their scene. At most kMaxShapes live at once; more are dropped (said once).
class DebugDrawModule final : public WorldModule, public RenderOverlay {
 public:
  static constexpr size_t kMaxShapes = 16384;
  static constexpr int kCircleSegments = 32;
  static constexpr float kLinePixels = 2.0f;
  static constexpr float kTextSize = 30.0f;  // pixels of the reference screen

  enum class Kind : uint8_t { Line, Circle, Sphere, Box, Text, ScreenText };
  struct Shape {
    Kind kind = Kind::Line;
    Vector3 a;  // start, centre or position (screen text: pixels)
    Vector3 b;  // end, circle normal, box size
    Quaternion rotation;
    float radius = 0;
    Color color;
    int64_t frame = 0;      // the frame it was asked for
    int64_t expiresAt = 0;  // game clock units
    std::string text;
  };

  explicit DebugDrawModule(World& world);

  void Add(Shape shape, float duration);
  const std::vector<Shape>& shapes() const { return _shapes; }
  size_t Count(Kind kind) const;

  void OnPointerDispatch() override;  // the frame's time is known here: shapes due go
  void OnSceneTeardown() override;
  void DrawOverlay(Layer layer, OverlayCanvas& canvas) override;

 private:
  void DrawCircle(OverlayCanvas& canvas, Vector3 center, float radius, Vector3 normal, Color color);

  World& _world;
  std::vector<Shape> _shapes;
  bool _warnedFull = false;
};

}  // namespace Engine
