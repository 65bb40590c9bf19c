#pragma once
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/ImageMesh.h"
#include "platform/render/TextLayout.h"

namespace Engine {

class Camera;
class Canvas;
class FontLibrary;
class Graphic;
class Image;
class Shadow;
class SpriteBatch;
class SpriteSet;
class Text;
class Transform;

// Turns the enabled canvases into flat geometry. Canvases that stand in front of a camera come
// first, then the screen overlays; within each, lower sorting orders first (ties in the order
// the canvases were enabled). A canvas draws its objects depth first, children after their
// parent, in sibling order; a nested canvas that overrides sorting draws on its own. Images are
// tinted by their colour, the alpha of their canvas groups and the state colour of a button that
// targets them; texts are laid out with their tags applied; Shadow and Outline effects are drawn
// under their graphic. View 0 is the screen in pixels; view k + 1 is cameras()[k].
class UIBatcher {
 public:
  UIBatcher(SpriteSet& sprites, FontLibrary& fonts);

  void Build(const std::vector<Canvas*>& canvases, SpriteBatch& batch);
  const std::vector<const Camera*>& cameras() const { return _cameras; }
  int graphicsDrawn() const { return _graphicsDrawn; }

 private:
  struct Unit {
    Canvas* canvas;
    int view;
    int order;
    int index;
  };
  void Visit(Transform& node, const Canvas& unit, SpriteBatch& batch);
  void DrawGraphic(Graphic& graphic, SpriteBatch& batch);
  void DrawImage(Image& image, Color color, const Matrix4x4& toWorld, Rect rect, const Shadow* shadow,
                 SpriteBatch& batch);
  void DrawText(Text& text, Color color, const Matrix4x4& toWorld, Rect rect, const Shadow* effect,
                SpriteBatch& batch);

  SpriteSet& _sprites;
  FontLibrary& _fonts;
  std::vector<Unit> _units;
  std::vector<const Camera*> _cameras;
  std::vector<std::pair<const Graphic*, Color>> _tints;
  std::vector<ImageVertex> _imageVertices;
  std::vector<uint32_t> _imageIndices;
  TextLayout _layout;
  int _graphicsDrawn = 0;
};

}  // namespace Engine
