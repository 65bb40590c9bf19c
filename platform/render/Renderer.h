#pragma once
#include <string>

#include "platform/engine/Component.h"

namespace Engine {

// What every drawn component shares. The component's enabled flag says whether it is drawn.
class Renderer : public Component {
 public:
  // Name of the material in the content's material set; empty is the default for the kind.
  std::string material;
  int sortingOrder = 0;
};

}  // namespace Engine
