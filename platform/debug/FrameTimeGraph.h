#pragma once
#include <array>

#include "platform/engine/World.h"
#include "platform/render/RenderOverlay.h"

namespace Engine {

// A graph of the last frames' times over everything: the whole frame, its updates, its physics
// and its drawing, each a line of its own colour on a scale of 0 to 50 ms with the 60 fps mark,
// and the mean of the last second in figures. While shown the world measures its frames.
class FrameTimeGraph final : public WorldModule, public RenderOverlay {
 public:
  static constexpr int kSamples = 120;
  static constexpr double kScaleSeconds = 0.05;
  enum Series { Frame = 0, Update = 1, Physics = 2, Render = 3, SeriesCount = 4 };
  static constexpr const char* kSeriesNames[SeriesCount] = {"frame", "update", "physics", "render"};

  explicit FrameTimeGraph(World& world);

  // The graph of the current world.
  static bool Visible();
  static void SetVisible(bool visible);

  bool visible() const { return _visible; }
  void SetShown(bool visible);
  // Samples recorded so far (at most kSamples) and the one `age` frames back (0 the newest).
  int sampleCount() const { return _count; }
  double Sample(Series series, int age) const;
  // Mean of the newest `frames` samples.
  double Mean(Series series, int frames) const;

  void OnFrameEnd() override;
  void DrawOverlay(Layer layer, OverlayCanvas& canvas) override;

 private:
  World& _world;
  bool _visible = false;
  std::array<std::array<double, kSamples>, SeriesCount> _samples{};
  int _next = 0;
  int _count = 0;
  char _label[160] = {};
};

}  // namespace Engine
