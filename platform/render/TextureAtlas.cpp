/*
 * Packs one-byte-per-pixel images into a fixed-size texture on shelves filled left to right, and
 * tracks the band of rows that changed. Callers get a place from Allocate before writing there.
 */
#include "platform/render/TextureAtlas.h"

#include <algorithm>
#include <cstring>

namespace Engine {

TextureAtlas::TextureAtlas(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0) {
  MarkDirty(0, height);
}

bool TextureAtlas::Allocate(int w, int h, int& x, int& y) {
  constexpr int gap = 1;
  if (w + gap > _width || h + gap > _height) return false;
  if (_shelfX + w + gap > _width) {  // next shelf
    _shelfY += _shelfHeight;
    _shelfX = 0;
    _shelfHeight = 0;
  }
  if (_shelfY + h + gap > _height) return false;
  // The gap precedes each image: two 8 by 8 images on the first shelf start at x 1 and 10.
  x = _shelfX + gap;
  y = _shelfY + gap;
  _shelfX += w + gap;
  _shelfHeight = std::max(_shelfHeight, h + gap);
  return true;
}

void TextureAtlas::Write(int x, int y, int w, int h, const uint8_t* source, int sourceStride) {
  for (int r = 0; r < h; ++r)
    std::memcpy(row(y + r) + x, source + static_cast<size_t>(r) * static_cast<size_t>(sourceStride),
                static_cast<size_t>(w));
  MarkDirty(y, y + h);
}

void TextureAtlas::MarkDirty(int y0, int y1) {
  // Equal ends mean nothing is dirty, so old bounds must not be merged in. Otherwise 10 to 20 and
  // 50 to 60 become 10 to 60.
  if (_dirtyBegin == _dirtyEnd) {
    _dirtyBegin = y0;
    _dirtyEnd = y1;
  } else {
    _dirtyBegin = std::min(_dirtyBegin, y0);
    _dirtyEnd = std::max(_dirtyEnd, y1);
  }
}

}  // namespace Engine
