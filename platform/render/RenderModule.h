#pragma once
#include <memory>

#include "platform/engine/World.h"

namespace Engine {

class FontLibrary;
class SpriteSet;
class TextureAtlas;

// The renderer: draws the world through OpenGL ES 3 at the render step of the frame. It needs
// the window's context to be current on this thread; headless worlds never create it, and
// nothing in the game asks whether it exists. Each frame it plays back the immediate drawing
// recorded into render textures, draws the main camera's view (mesh renderers instanced per mesh
// and material, then sprites, lines and particles blended far to near), the overlays that go over
// the scene (RenderOverlays), the canvases, and the overlays that go over everything.
// Buffers grow geometrically and are kept, so a steady frame allocates nothing.
class RenderModule final : public WorldModule {
 public:
  struct Stats {
    int drawCalls = 0;
    int meshBatches = 0;
    int meshInstances = 0;
    int flatDraws = 0;  // sprites, lines, particles
    int uiDraws = 0;
    int immediateDraws = 0;
    int overlayDraws = 0;  // debug shapes, cursors
  };

  explicit RenderModule(World& world);
  ~RenderModule() override;

  void OnRender() override;

  // What the last frame drew.
  const Stats& stats() const;
  // False once the GPU side failed to start (the reason was logged); nothing is drawn then.
  bool ok() const;
  TextureAtlas& atlas();
  SpriteSet& sprites();
  FontLibrary& fonts();

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
