#pragma once
#include "platform/engine/Component.h"
#include "platform/vars/Reference.h"

namespace Pitfray {

// Holds the level's grid size for authoring; nothing reads it at run time.
class WorldGridSystem : public Engine::Component {
 public:
  Engine::Reference<float> gridSize;
};

}  // namespace Pitfray
