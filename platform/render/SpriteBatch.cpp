/*
 * Collects flat geometry as pieces, each a run of staged indices between BeginPiece and EndPiece,
 * then sorts the pieces and merges neighbours into draws. Vertices stay where they were added and
 * just the indices are copied in sorted order, so the numbers AddVertex returned hold until Clear.
 */
#include "platform/render/SpriteBatch.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
// Clamps to 0 to 1 and rounds to nearest, so 0.5 becomes 128.
uint8_t Byte(float v) {
  return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}
}  // namespace

void SpriteBatch::Clear() {
  _vertices.clear();
  _staged.clear();
  _indices.clear();
  _pieces.clear();
  _draws.clear();
  _open = false;
}

void SpriteBatch::BeginPiece(BlendMode blend, int order, float depth, int view) {
  if (_open) EndPiece();
  // Opaque is stored as Alpha, so the two can share a draw.
  _pieces.push_back({blend == BlendMode::Opaque ? BlendMode::Alpha : blend, view, order, depth,
                     static_cast<int>(_staged.size()), 0, static_cast<int>(_pieces.size())});
  _open = true;
}

uint32_t SpriteBatch::AddVertex(Vector3 position, Vector2 uv, Color color, uint8_t mode, Color outline,
                                uint8_t outlineWidth) {
  SpriteVertex& v = _vertices.emplace_back();
  v.position = position;
  v.uv = uv;
  v.color[0] = Byte(color.r);
  v.color[1] = Byte(color.g);
  v.color[2] = Byte(color.b);
  v.color[3] = Byte(color.a);
  v.outlineColor[0] = Byte(outline.r);
  v.outlineColor[1] = Byte(outline.g);
  v.outlineColor[2] = Byte(outline.b);
  v.outlineColor[3] = Byte(outline.a);
  v.mode = mode;
  v.outlineWidth = outlineWidth;
  v.pad[0] = v.pad[1] = 0;
  return static_cast<uint32_t>(_vertices.size() - 1);
}

void SpriteBatch::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  _staged.push_back(a);
  _staged.push_back(b);
  _staged.push_back(c);
}

void SpriteBatch::EndPiece() {
  if (!_open) return;
  Piece& p = _pieces.back();
  p.indexCount = static_cast<int>(_staged.size()) - p.firstIndex;
  // Kept, an empty piece could add a draw of 0 indices in Finish.
  if (p.indexCount == 0) _pieces.pop_back();
  _open = false;
}

void SpriteBatch::Finish(bool sortByDepth) {
  EndPiece();
  // std::sort does not keep the order of equals; sequence settles ties, so pieces added first are
  // drawn first.
  std::sort(_pieces.begin(), _pieces.end(), [sortByDepth](const Piece& a, const Piece& b) {
    if (a.order != b.order) return a.order < b.order;
    if (sortByDepth && a.depth != b.depth) return a.depth > b.depth;
    return a.sequence < b.sequence;
  });
  _indices.clear();
  _draws.clear();
  for (const Piece& p : _pieces) {
    // Only neighbours merge: two alpha pieces of 6 and 12 indices make one draw of 18, and a piece
    // with another blend or view then starts a new draw at 18.
    if (_draws.empty() || _draws.back().blend != p.blend || _draws.back().view != p.view)
      _draws.push_back({p.blend, p.view, static_cast<int>(_indices.size()), 0});
    _indices.insert(_indices.end(), _staged.begin() + p.firstIndex,
                    _staged.begin() + p.firstIndex + p.indexCount);
    _draws.back().indexCount += p.indexCount;
  }
}

}  // namespace Engine
