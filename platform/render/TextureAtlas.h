#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

// One single-channel image that holds every sprite shape and every glyph, so a whole canvas or
// all sprites and particles draw from one texture. Shelf-packed; what is added is never moved,
// and the rows changed since the last upload are remembered.
class TextureAtlas {
 public:
  explicit TextureAtlas(int width = 2048, int height = 2048);

  int width() const { return _width; }
  int height() const { return _height; }
  const uint8_t* pixels() const { return _pixels.data(); }
  uint8_t* row(int y) { return _pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(_width); }

  // A free w x h area (1 pixel apart from its neighbours); false when the atlas is full.
  bool Allocate(int w, int h, int& x, int& y);
  // Copies a w x h single-channel image to (x, y) and marks it for upload.
  void Write(int x, int y, int w, int h, const uint8_t* source, int sourceStride);

  // Texture coordinates of a pixel rectangle, (u0, v0) at its first row.
  Vector2 UV(float x, float y) const {
    return {x / static_cast<float>(_width), y / static_cast<float>(_height)};
  }

  // Rows [dirtyBegin, dirtyEnd) changed since MarkUploaded; empty when equal.
  int dirtyBegin() const { return _dirtyBegin; }
  int dirtyEnd() const { return _dirtyEnd; }
  void MarkUploaded() { _dirtyBegin = _dirtyEnd = 0; }
  void MarkDirty(int y0, int y1);

 private:
  int _width, _height;
  std::vector<uint8_t> _pixels;
  int _shelfY = 0, _shelfHeight = 0, _shelfX = 0;
  int _dirtyBegin = 0, _dirtyEnd = 0;
};

}  // namespace Engine
