#pragma once
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Text.h"

namespace Engine {

class Camera;
class FontLibrary;
class SpriteSet;

// Where an overlay draws: flat geometry into a batch with two views, the camera's view of the
// world (kWorldView, only while there is a camera) and the screen in pixels, origin bottom left
// (kScreenView). Nothing here touches the GPU, so overlays can be drawn and inspected headless.
class OverlayCanvas {
 public:
  static constexpr int kWorldView = 0;
  static constexpr int kScreenView = 1;

  // `layout` is the text layout to reuse from frame to frame; without one the canvas has its own.
  OverlayCanvas(SpriteBatch& batch, SpriteSet& sprites, FontLibrary& fonts, const Camera* camera,
                int screenWidth, int screenHeight, TextLayout* layout = nullptr);

  SpriteBatch& batch() { return _batch; }
  SpriteSet& sprites() { return _sprites; }
  const Camera* camera() const { return _camera; }
  int screenWidth() const { return _screenWidth; }
  int screenHeight() const { return _screenHeight; }
  // How this screen compares with the 1080 x 1920 portrait reference: sizes given in reference
  // pixels are multiplied by it.
  float referenceScale() const;

  // A world-space segment `pixels` wide on screen, facing the camera. Nothing without a camera.
  void WorldLine(Vector3 a, Vector3 b, float pixels, Color color);
  // A screen-space segment.
  void ScreenLine(Vector2 a, Vector2 b, float pixels, Color color);
  // A sprite of the set filling a screen rectangle.
  void ScreenSprite(const char* sprite, Rect rect, Color color);
  // Text laid out in a screen rectangle, with a dark rim so it reads over anything. Returns the
  // laid-out size in pixels.
  Vector2 ScreenText(std::string_view text, Rect rect, float fontSize, Color color,
                     Text::Alignment alignment = Text::Alignment::UpperLeft);
  // A world point in screen pixels (z: distance in front of the camera, negative behind it).
  Vector3 WorldToScreen(Vector3 world) const;

 private:
  SpriteBatch& _batch;
  SpriteSet& _sprites;
  FontLibrary& _fonts;
  const Camera* _camera;
  int _screenWidth, _screenHeight;
  float _pixelsToWorldAtUnit = 0;  // world size of a pixel one unit in front of the camera
  TextLayout _ownLayout;
  TextLayout& _layout;
};

// Something drawn over the frame that is not a renderer of the scene: debug shapes, a cursor.
class RenderOverlay {
 public:
  enum class Layer {
    OverScene = 0,      // over the world, under every canvas
    OverInterface = 1,  // over everything
  };
  virtual ~RenderOverlay() = default;
  virtual void DrawOverlay(Layer layer, OverlayCanvas& canvas) = 0;
};

// The overlays of a world, drawn in the order they were added. It holds no GPU state, so
// headless worlds have it too.
class RenderOverlays final : public WorldModule {
 public:
  explicit RenderOverlays(World&) {}
  void Add(RenderOverlay& overlay);
  void Remove(RenderOverlay& overlay);
  const std::vector<RenderOverlay*>& overlays() const { return _overlays; }
  // Every overlay's geometry of one layer into `canvas`'s batch (cleared first, finished after).
  void Draw(RenderOverlay::Layer layer, OverlayCanvas& canvas);

 private:
  std::vector<RenderOverlay*> _overlays;
};

}  // namespace Engine
