#pragma once
#include "platform/ui/Image.h"

namespace Pitfray {

class UIImageExtensions {
 public:
  // Replaces the alpha of the image's colour; red, green and blue stay.
  static void SetAlpha(Engine::Image& image, float alpha) { image.color.a = alpha; }
};

}  // namespace Pitfray
