#pragma once
#include "platform/engine/Math.h"

namespace Pitfray {

class ColorUtil {
 public:
  // A colour from 0-255 channel values, opaque.
  static Engine::Color GetColor01(float r, float g, float b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
  }
};

}  // namespace Pitfray
