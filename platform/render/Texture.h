#pragma once
#include "platform/engine/Object.h"

namespace Engine {

// Anything a shader samples. Headless runs keep only the description; the drawing side makes
// the GPU resource from it.
class Texture : public Object {
 public:
  using Object::Object;
  int width = 0;
  int height = 0;
};

}  // namespace Engine
