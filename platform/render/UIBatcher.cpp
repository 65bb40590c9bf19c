/*
 * Builds the interface geometry in two phases. Build first gathers the canvases that draw on their
 * own as units, gives each a view and sorts them, then opens one batch piece per unit and lets
 * Visit walk its transform tree. Visit records button tints before it hands graphics to
 * DrawGraphic, which settles the final colour and passes images and texts on to their own
 * emitters. The tint list, the image mesh buffers and the text layout are members reused from
 * graphic to graphic, so their contents hold just for the graphic or Build in progress.
 */
#include "platform/render/UIBatcher.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/SpriteSet.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace Engine {
namespace {

// Starts at the parent, since Build has tested the canvas itself. A nested canvas with its own
// sorting is not reached through the walk of its parent, so a switched-off canvas above it has to
// be found here.
bool HiddenByAncestor(const Canvas& canvas) {
  for (const Transform* t = canvas.transform().parent(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>(); c && !c->isActiveAndEnabled()) return true;
  return false;
}

Vector3 ToWorld(const Matrix4x4& m, Vector2 p) {
  return m.MultiplyPoint3x4({p.x, p.y, 0.0f});
}

}  // namespace

UIBatcher::UIBatcher(SpriteSet& sprites, FontLibrary& fonts) : _sprites(sprites), _fonts(fonts) {
  _units.reserve(32);
  _cameras.reserve(4);
  _tints.reserve(32);
  _imageVertices.reserve(64);
  _imageIndices.reserve(96);
}

void UIBatcher::Build(const std::vector<Canvas*>& canvases, SpriteBatch& batch) {
  // Clearing keeps the vectors' capacity for the next Build. It also empties the list behind
  // cameras(), so view numbers belong to the latest Build.
  _units.clear();
  _cameras.clear();
  _tints.clear();
  _graphicsDrawn = 0;
  for (size_t i = 0; i < canvases.size(); ++i) {
    Canvas* c = canvases[i];
    // A nested canvas without its own sorting is passed over, because Visit draws it as part of
    // the unit above it.
    if (!c || !c->isActiveAndEnabled() || !(c->isRootCanvas() || c->overrideSorting) || HiddenByAncestor(*c))
      continue;
    int view = 0;
    if (const Camera* cam = c->rootCanvas().eventCamera()) {
      // Canvases that share a camera share a view. The second distinct camera sits at index 1 and
      // so becomes view 2; 0 stays free for canvases without an event camera.
      auto it = std::find(_cameras.begin(), _cameras.end(), cam);
      if (it == _cameras.end()) it = _cameras.insert(_cameras.end(), cam);
      view = static_cast<int>(it - _cameras.begin()) + 1;
    }
    _units.push_back({c, view, c->renderOrder(), static_cast<int>(i)});
  }
  // Where just one of the two is an overlay, a comes first exactly when b is the overlay. The
  // index is unique per unit, so the order is fully determined although std::sort is not stable.
  std::sort(_units.begin(), _units.end(), [](const Unit& a, const Unit& b) {
    const bool overlayA = a.view == 0, overlayB = b.view == 0;
    if (overlayA != overlayB) return overlayB;
    if (a.order != b.order) return a.order < b.order;
    return a.index < b.index;
  });
  for (const Unit& u : _units) {
    batch.BeginPiece(BlendMode::Alpha, 0, 0, u.view);
    Visit(u.canvas->transform(), *u.canvas, batch);
    batch.EndPiece();
  }
  batch.Finish(false);
}

// Parents are emitted before their children, so children blend over them. A tint reaches graphics
// drawn after its Selectable was visited: those on the same object, below it or later in the walk.
void UIBatcher::Visit(Transform& node, const Canvas& unit, SpriteBatch& batch) {
  GameObject& go = node.gameObject();
  if (!go.activeInHierarchy()) return;
  // The unit's own canvas is exempt, or a unit that overrides sorting would stop at its root.
  // Stopping at a nested one with its own sorting keeps it from being drawn twice, since Build
  // made it a unit.
  if (&node != &unit.transform())
    if (auto* nested = go.GetComponent<Canvas>(); nested && (!nested->enabled() || nested->overrideSorting))
      return;
  for (auto& c : go.components())
    if (auto* s = ComponentCast<Selectable>(c.get()); s && s->isActiveAndEnabled() && s->targetGraphic)
      _tints.emplace_back(s->targetGraphic.get(), s->stateColor());
  // A disabled graphic is skipped alone; the children below it are still visited.
  for (auto& c : go.components())
    if (auto* g = ComponentCast<Graphic>(c.get()); g && g->isActiveAndEnabled()) DrawGraphic(*g, batch);
  for (Transform* child : node.children()) Visit(*child, unit, batch);
}

void UIBatcher::DrawGraphic(Graphic& graphic, SpriteBatch& batch) {
  const RectTransform* rt = graphic.rectTransformOrNull();
  if (!rt) return;
  Color color = graphic.drawColor();
  // Tints of several Selectables with the same target multiply together.
  for (const auto& [target, tint] : _tints)
    if (target == &graphic) color = color * tint;
  // Leaving here drops the effect as well, even one that does not take its alpha from the graphic.
  if (color.a <= 0.002f) return;
  const Matrix4x4 toWorld = graphic.transform().localToWorldMatrix();
  const Rect rect = rt->rect();
  const Shadow* effect = graphic.gameObject().GetComponent<Shadow>();
  if (effect && !effect->enabled()) effect = nullptr;
  if (auto* image = dynamic_cast<Image*>(&graphic)) {
    DrawImage(*image, color, toWorld, rect, effect, batch);
    ++_graphicsDrawn;
  } else if (auto* text = dynamic_cast<Text*>(&graphic)) {
    DrawText(*text, color, toWorld, rect, effect, batch);
    ++_graphicsDrawn;
  }
}

void UIBatcher::DrawImage(Image& image, Color color, const Matrix4x4& toWorld, Rect rect,
                          const Shadow* shadow, SpriteBatch& batch) {
  _imageVertices.clear();
  _imageIndices.clear();
  ImageMesh::Build(ImageShape::Of(image), rect, _sprites.Get(image.sprite), _imageVertices, _imageIndices);
  if (_imageIndices.empty()) return;
  // The mesh is built once and can be emitted twice. The offset is added before the transform, so
  // a shadow turns and scales with its image. Mesh indices start at 0, hence the base: with 100
  // vertices in the batch and a mesh of 4, the shadow starts at 100 and the image at 104.
  auto emit = [&](Vector2 offset, Color c) {
    const auto base = static_cast<uint32_t>(batch.vertices().size());
    for (const ImageVertex& v : _imageVertices)
      batch.AddVertex(ToWorld(toWorld, v.position + offset), v.uv, c);
    for (size_t k = 0; k + 2 < _imageIndices.size(); k += 3)
      batch.AddTriangle(base + _imageIndices[k], base + _imageIndices[k + 1], base + _imageIndices[k + 2]);
  };
  if (shadow && !dynamic_cast<const Outline*>(shadow)) {
    Color c = shadow->effectColor;
    if (shadow->useGraphicAlpha) c.a *= color.a;
    emit(shadow->effectDistance, c);
  }
  emit({}, color);
}

void UIBatcher::DrawText(Text& text, Color color, const Matrix4x4& toWorld, Rect rect, const Shadow* effect,
                         SpriteBatch& batch) {
  const FontFamily& family = _fonts.Family(text.font);
  if (!family.regular || text.text.empty()) return;
  TextStyle style;
  style.fontSize = text.fontSize;
  style.alignment = text.alignment;
  style.richText = text.richText;
  style.wordWrapping = text.wordWrapping;
  style.maxVisibleCharacters = text.maxVisibleCharacters;
  style.color = color;
  _layout.Layout(text.text, style, rect, family);
  if (_layout.quads().empty()) return;

  Color outline = Color::clear();
  uint8_t outlineWidth = 0;
  const bool isOutline = effect && dynamic_cast<const Outline*>(effect);
  if (effect) {
    outline = effect->effectColor;
    if (effect->useGraphicAlpha) outline.a *= color.a;
  }
  // The distance is converted from the text's size to pixels at the font's base size and stored in
  // sixteenths. A distance of 1 at half the base size is 2 base pixels, stored as 32. The cap
  // keeps the outline inside the padding around a glyph, and the size test avoids a division by
  // zero.
  if (isOutline && text.fontSize > 0) {
    float basePixels = std::fabs(effect->effectDistance.x) * Font::kBaseSize / text.fontSize;
    outlineWidth = static_cast<uint8_t>(std::lround(std::min(basePixels, Font::kPadding - 1.0f) * 16.0f));
  }
  // An outline travels in the vertices of the glyph itself, while a shadow is a second copy drawn
  // beneath. The shadow follows a glyph's own fade through the alpha ratio: with a text alpha of
  // 0.5 and a glyph alpha of 0.25, its alpha is halved.
  auto emit = [&](Vector2 offset, bool shadowCopy) {
    for (const GlyphQuad& q : _layout.quads()) {
      Color c = shadowCopy ? Color(outline.r, outline.g, outline.b,
                                   outline.a * (color.a > 0 ? q.color.a / color.a : 0))
                           : q.color;
      const Vector2 uvs[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
      uint32_t idx[4];
      for (int k = 0; k < 4; ++k)
        idx[k] = batch.AddVertex(ToWorld(toWorld, q.corners[k] + offset), uvs[k], c, SpriteVertex::Glyph,
                                 isOutline && !shadowCopy ? outline : Color::clear(),
                                 shadowCopy ? 0 : outlineWidth);
      batch.AddQuad(idx[0], idx[1], idx[2], idx[3]);
    }
  };
  if (effect && !isOutline) emit(effect->effectDistance, true);
  emit({}, false);
}

}  // namespace Engine
