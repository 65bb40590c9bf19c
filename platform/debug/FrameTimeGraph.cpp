/*
 * Records the world's frame timings in a ring buffer and draws them as lines with their means.
 * OnFrameEnd writes one sample per series into the slot at _next, and DrawOverlay reads them back
 * by age through Sample and Mean. SetShown must come first, because it switches on the world's
 * measuring; while hidden, nothing is recorded or drawn.
 */
#include "platform/debug/FrameTimeGraph.h"

#include <algorithm>
#include <cstdio>

namespace Engine {
namespace {
// Indexed by Series, so the order must match the enum.
constexpr Color kColors[FrameTimeGraph::SeriesCount] = {
    {1.0f, 1.0f, 1.0f, 0.95f},   // frame
    {0.35f, 0.8f, 1.0f, 0.95f},  // update
    {0.4f, 1.0f, 0.45f, 0.95f},  // physics
    {1.0f, 0.6f, 0.2f, 0.95f},   // render
};
}  // namespace

FrameTimeGraph::FrameTimeGraph(World& world) : _world(world) {
  world.GetModule<RenderOverlays>().Add(*this);
}

bool FrameTimeGraph::Visible() {
  World* world = World::CurrentOrNull();
  const FrameTimeGraph* graph = world ? world->FindModule<FrameTimeGraph>() : nullptr;
  return graph && graph->_visible;
}

void FrameTimeGraph::SetVisible(bool visible) {
  if (World* world = World::CurrentOrNull()) {
    // Hiding a graph that was never made needs no module, so none is created for it.
    if (!visible && !world->FindModule<FrameTimeGraph>()) return;
    world->GetModule<FrameTimeGraph>().SetShown(visible);
  }
}

// Showing it again while shown keeps the history. A real change starts afresh; the old samples
// stay in the array, but Sample refuses any age from _count up.
void FrameTimeGraph::SetShown(bool visible) {
  if (visible == _visible) return;
  _visible = visible;
  _world.SetMeasureTimings(visible);
  _count = _next = 0;
}

double FrameTimeGraph::Sample(Series series, int age) const {
  if (age < 0 || age >= _count) return 0.0;
  // Adding kSamples keeps the index from going negative: with _next at 0, age 0 gives (0 - 1 +
  // 120) % 120 = 119, the slot written last.
  return _samples[series][static_cast<size_t>((_next - 1 - age + kSamples) % kSamples)];
}

double FrameTimeGraph::Mean(Series series, int frames) const {
  // Early on there are fewer samples than asked for, and the mean is taken over those present.
  const int n = std::min(frames, _count);
  if (n <= 0) return 0.0;
  double sum = 0;
  for (int i = 0; i < n; ++i) sum += Sample(series, i);
  return sum / n;
}

void FrameTimeGraph::OnFrameEnd() {
  if (!_visible) return;
  const FrameTimings& t = _world.timings();
  // The first measured frame has no previous start to count from.
  if (t.frame <= 0) return;
  // Listed in the order of Series, which is the index used below.
  const double values[SeriesCount] = {t.frame, t.update, t.physics, t.render};
  for (int s = 0; s < SeriesCount; ++s) _samples[s][static_cast<size_t>(_next)] = values[s];
  _next = (_next + 1) % kSamples;
  _count = std::min(_count + 1, kSamples);
}

void FrameTimeGraph::DrawOverlay(Layer layer, OverlayCanvas& canvas) {
  if (layer != Layer::OverInterface || !_visible) return;
  const float w = static_cast<float>(canvas.screenWidth()), h = static_cast<float>(canvas.screenHeight());
  // Along the bottom of the screen, a third of its height at most.
  const float left = w * 0.04f, width = w * 0.92f, bottom = h * 0.03f,
              height = std::min(h * 0.14f, width * 0.4f);
  const float labelHeight = std::max(16.0f, 44.0f * canvas.referenceScale());
  canvas.ScreenSprite("White", Rect{left, bottom, width, height + labelHeight},
                      Color(0.02f, 0.03f, 0.06f, 0.72f));
  // Times beyond the scale are clamped to the top edge: 0.025 s lies halfway up, and 0.05 s or
  // more at the top.
  auto yOf = [&](double seconds) {
    return bottom + height * static_cast<float>(std::clamp(seconds / kScaleSeconds, 0.0, 1.0));
  };
  const float mark = yOf(1.0 / 60.0);
  canvas.ScreenLine({left, mark}, {left + width, mark}, 1.5f, Color(1, 1, 1, 0.35f));
  // 120 samples have 119 gaps between them, so a full history spans the whole width.
  const float step = width / static_cast<float>(kSamples - 1);
  for (int s = 0; s < SeriesCount; ++s) {
    // The newest sample sits at the right edge and older ones run left. Each line joins two
    // samples, so a single one draws nothing.
    for (int age = 0; age + 1 < _count; ++age) {
      const float x0 = left + width - step * static_cast<float>(age), x1 = x0 - step;
      canvas.ScreenLine({x0, yOf(Sample(static_cast<Series>(s), age))},
                        {x1, yOf(Sample(static_cast<Series>(s), age + 1))}, 2.5f, kColors[s]);
    }
  }
  const float fontSize = std::max(11.0f, 26.0f * canvas.referenceScale());
  float x = left + width * 0.02f;
  for (int s = 0; s < SeriesCount; ++s) {
    std::snprintf(_label, sizeof _label, "%s %.1f ms", kSeriesNames[s],
                  Mean(static_cast<Series>(s), 60) * 1000.0);
    // The drawn width moves x on, so the next label starts one font size after this one.
    const Vector2 size = canvas.ScreenText(_label, Rect{x, bottom + height, width, labelHeight}, fontSize,
                                           kColors[s], Text::Alignment::MiddleLeft);
    x += size.x + fontSize;
  }
}

}  // namespace Engine
