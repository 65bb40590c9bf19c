#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Pitfray {

// An object that casts a round blob shadow; the blob grows a little with the object's height.
class ShadowCaster : public Engine::Component {
 public:
  float shadowSize = 2.0f;

  // The object's world x and z.
  Engine::Vector2 Position() const;
  // shadowSize plus a tenth of the world height.
  float ShadowSize() const;
};

}  // namespace Pitfray
