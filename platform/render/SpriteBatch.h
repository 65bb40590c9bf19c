#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Material.h"

namespace Engine {

// The vertex of everything flat: sprites, lines, particles, UI images and glyphs.
struct SpriteVertex {
  enum Mode : uint8_t { Coverage = 0, Glyph = 1 };
  Vector3 position;
  Vector2 uv;
  uint8_t color[4];
  uint8_t outlineColor[4];
  uint8_t mode;
  uint8_t outlineWidth;  // glyphs: outline width in sixteenths of a base pixel
  uint8_t pad[2];
};
static_assert(sizeof(SpriteVertex) == 32);

// Flat geometry collected in pieces; each piece has one blend, a view (0 the camera's, others
// the caller's), a sorting order and a depth. Finish puts the pieces in drawing order (by order,
// then far to near when sorted; as added otherwise) and merges neighbours that share blend and
// view into one draw. Buffers are kept from frame to frame.
class SpriteBatch {
 public:
  struct Draw {
    BlendMode blend;
    int view;
    int firstIndex;
    int indexCount;
  };

  void Clear();
  void BeginPiece(BlendMode blend, int order = 0, float depth = 0, int view = 0);
  // Adds a vertex to the open piece and returns its index.
  uint32_t AddVertex(Vector3 position, Vector2 uv, Color color, uint8_t mode = SpriteVertex::Coverage,
                     Color outline = Color::clear(), uint8_t outlineWidth = 0);
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
  }
  void EndPiece();
  void Finish(bool sortByDepth);

  const std::vector<SpriteVertex>& vertices() const { return _vertices; }
  const std::vector<uint32_t>& indices() const { return _indices; }
  const std::vector<Draw>& draws() const { return _draws; }
  bool empty() const { return _indices.empty(); }

 private:
  struct Piece {
    BlendMode blend;
    int view;
    int order;
    float depth;
    int firstIndex;  // into _staged
    int indexCount;
    int sequence;
  };
  std::vector<SpriteVertex> _vertices;
  std::vector<uint32_t> _staged;
  std::vector<uint32_t> _indices;
  std::vector<Piece> _pieces;
  std::vector<Draw> _draws;
  bool _open = false;
};

}  // namespace Engine
