/*
 * Turns lines, sprites and text into coloured quads in the canvas's SpriteBatch, tagging each
 * piece with the world or the screen view. RenderOverlays::Draw clears the batch, lets the
 * registered overlays add their geometry for one layer through the canvas, then finishes the
 * batch. Text goes through a layout object that may be shared between canvases, so its quads are
 * copied into the batch before the next text replaces them.
 */
#include "platform/render/RenderOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/SpriteSet.h"

namespace Engine {
namespace {
Vector2 SpriteUV(const SpriteInfo& s, float u, float v) {
  return {Mathf::LerpUnclamped(s.uvMin.x, s.uvMax.x, u), Mathf::LerpUnclamped(s.uvMin.y, s.uvMax.y, v)};
}
}  // namespace

OverlayCanvas::OverlayCanvas(SpriteBatch& batch, SpriteSet& sprites, FontLibrary& fonts, const Camera* camera,
                             int screenWidth, int screenHeight, TextLayout* layout)
    : _batch(batch),
      _sprites(sprites),
      _fonts(fonts),
      _camera(camera),
      _screenWidth(screenWidth),
      _screenHeight(screenHeight),
      _layout(layout ? *layout : _ownLayout) {
  // Twice the tangent of half the field of view is the height of the view one unit away, so
  // dividing by the screen height gives the world size of a pixel there. With 60 degrees and 1000
  // pixels that is about 0.00115. With no camera or no height it stays 0.
  if (_camera && screenHeight > 0)
    _pixelsToWorldAtUnit =
        2.0f * std::tan(_camera->fieldOfView * 0.5f * Mathf::Deg2Rad) / static_cast<float>(screenHeight);
}

// The smaller ratio wins, so a layout made for the reference fits both ways: 1080 x 2400 gives
// min(1, 1.25) = 1.
float OverlayCanvas::referenceScale() const {
  return std::min(static_cast<float>(_screenWidth) / 1080.0f, static_cast<float>(_screenHeight) / 1920.0f);
}

// Without a camera the point reports z = -1, which reads as behind the camera.
Vector3 OverlayCanvas::WorldToScreen(Vector3 world) const {
  return _camera ? _camera->WorldToScreenPoint(world) : Vector3(0, 0, -1);
}

void OverlayCanvas::WorldLine(Vector3 a, Vector3 b, float pixels, Color color) {
  if (!_camera) return;
  const Vector3 eye = _camera->transform().position();
  const Vector3 forward = _camera->transform().forward();
  const Vector3 along = b - a;
  if (along.sqrMagnitude() <= 1e-12f) return;
  const SpriteInfo& white = _sprites.white();
  // The strip opens across the line in a plane facing the camera, each end as wide as `pixels` at
  // its own depth, so a line keeps its width on screen however far it is.
  Vector3 across = Vector3::Cross(along, forward).normalized();
  // A line running straight along the view direction has no cross product to open across, so the
  // camera's right axis stands in.
  if (across.sqrMagnitude() < 0.5f) across = _camera->transform().right();
  auto side = [&](Vector3 p) {
    // Clamping to the near plane keeps an end at or behind the eye from getting a zero or negative
    // width, which would cross the strip's edges.
    const float depth = std::max(Vector3::Dot(p - eye, forward), _camera->nearClipPlane);
    return across * (0.5f * pixels * _pixelsToWorldAtUnit * depth);
  };
  const Vector3 sa = side(a), sb = side(b);
  const Vector2 uv = SpriteUV(white, 0.5f, 0.5f);
  _batch.BeginPiece(BlendMode::Alpha, 0, 0, kWorldView);
  uint32_t i0 = _batch.AddVertex(a - sa, uv, color);
  uint32_t i1 = _batch.AddVertex(b - sb, uv, color);
  uint32_t i2 = _batch.AddVertex(b + sb, uv, color);
  uint32_t i3 = _batch.AddVertex(a + sa, uv, color);
  _batch.AddQuad(i0, i1, i2, i3);
  _batch.EndPiece();
}

void OverlayCanvas::ScreenLine(Vector2 a, Vector2 b, float pixels, Color color) {
  const Vector2 along = b - a;
  const float length = along.magnitude();
  if (length <= 1e-6f) return;
  // The perpendicular is as long as the line, so dividing by the length leaves half the width: for
  // (3, 4) and 2 pixels, n is (-0.8, 0.6), one pixel to each side.
  const Vector2 n = Vector2(-along.y, along.x) * (0.5f * pixels / length);
  const Vector2 uv = SpriteUV(_sprites.white(), 0.5f, 0.5f);
  _batch.BeginPiece(BlendMode::Alpha, 0, 0, kScreenView);
  uint32_t i0 = _batch.AddVertex({a.x - n.x, a.y - n.y, 0}, uv, color);
  uint32_t i1 = _batch.AddVertex({b.x - n.x, b.y - n.y, 0}, uv, color);
  uint32_t i2 = _batch.AddVertex({b.x + n.x, b.y + n.y, 0}, uv, color);
  uint32_t i3 = _batch.AddVertex({a.x + n.x, a.y + n.y, 0}, uv, color);
  _batch.AddQuad(i0, i1, i2, i3);
  _batch.EndPiece();
}

// The sprite is stretched to the rectangle, whatever its own proportions.
void OverlayCanvas::ScreenSprite(const char* sprite, Rect rect, Color color) {
  const SpriteInfo& s = _sprites.Get(sprite);
  _batch.BeginPiece(BlendMode::Alpha, 0, 0, kScreenView);
  uint32_t i0 = _batch.AddVertex({rect.xMin(), rect.yMin(), 0}, SpriteUV(s, 0, 0), color);
  uint32_t i1 = _batch.AddVertex({rect.xMax(), rect.yMin(), 0}, SpriteUV(s, 1, 0), color);
  uint32_t i2 = _batch.AddVertex({rect.xMax(), rect.yMax(), 0}, SpriteUV(s, 1, 1), color);
  uint32_t i3 = _batch.AddVertex({rect.xMin(), rect.yMax(), 0}, SpriteUV(s, 0, 1), color);
  _batch.AddQuad(i0, i1, i2, i3);
  _batch.EndPiece();
}

Vector2 OverlayCanvas::ScreenText(std::string_view text, Rect rect, float fontSize, Color color,
                                  Text::Alignment alignment) {
  const FontFamily& family = _fonts.Family("");
  // Without a regular font or any text nothing is added and the size returned is zero.
  if (!family.regular || text.empty()) return {};
  TextStyle style;
  style.fontSize = fontSize;
  style.alignment = alignment;
  style.richText = false;
  style.wordWrapping = false;
  style.color = color;
  _layout.Layout(text, style, rect, family);
  // A rim of a tenth of the size, in sixteenths of a base pixel as the glyph shader wants it.
  const float rimBase = std::min(0.1f * Font::kBaseSize, Font::kPadding - 1.0f);
  const auto rim = static_cast<uint8_t>(std::lround(rimBase * 16.0f));
  // The rim fades with the text: at a text alpha of 0.5 its own is 0.45.
  const Color rimColor(0.02f, 0.03f, 0.05f, 0.9f * color.a);
  _batch.BeginPiece(BlendMode::Alpha, 0, 0, kScreenView);
  for (const GlyphQuad& q : _layout.quads()) {
    const Vector2 uvs[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
    uint32_t idx[4];
    for (int k = 0; k < 4; ++k)
      idx[k] = _batch.AddVertex({q.corners[k].x, q.corners[k].y, 0}, uvs[k], q.color, SpriteVertex::Glyph,
                                rimColor, rim);
    _batch.AddQuad(idx[0], idx[1], idx[2], idx[3]);
  }
  _batch.EndPiece();
  return {_layout.width(), _layout.height()};
}

// Keeps only the address, and adding twice has no effect. The overlay must be removed before it is
// destroyed.
void RenderOverlays::Add(RenderOverlay& overlay) {
  if (std::find(_overlays.begin(), _overlays.end(), &overlay) == _overlays.end())
    _overlays.push_back(&overlay);
}

void RenderOverlays::Remove(RenderOverlay& overlay) {
  std::erase(_overlays, &overlay);
}

void RenderOverlays::Draw(RenderOverlay::Layer layer, OverlayCanvas& canvas) {
  // This drops the previous layer's geometry, so the caller has to use the batch before drawing
  // the next layer into it.
  canvas.batch().Clear();
  // By index: an overlay may remove itself while it draws.
  for (size_t i = 0; i < _overlays.size(); ++i) _overlays[i]->DrawOverlay(layer, canvas);
  canvas.batch().Finish(false);
}

}  // namespace Engine
