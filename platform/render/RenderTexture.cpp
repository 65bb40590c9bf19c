/*
 * Keeps a render texture's size, depth, format and created flag; Create refuses a width or height
 * of zero or less.
 */
#include "platform/render/RenderTexture.h"

namespace Engine {

RenderTexture::RenderTexture(int w, int h, int d, Format f, std::string name)
    : Texture(std::move(name)), depth(d), format(f) {
  width = w;
  height = h;
}

bool RenderTexture::Create() {
  if (width <= 0 || height <= 0) return false;
  _created = true;
  return true;
}

void RenderTexture::Release() {
  _created = false;
}

}  // namespace Engine
