#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace Pitfray {

// An object that casts a round blob shadow; the blob grows a little with the object's height.
class ShadowCaster : public Engine::Component {
 public:
  float shadowSize = 2.0f;
  // Joins the level's shadow renderer on its first frame: for casters made after the renderer
  // took its list, such as spawned enemies.
  bool joinActiveShadows = false;

  // The object's world x and z.
  Engine::Vector2 Position() const;
  // shadowSize plus a tenth of the world height.
  float ShadowSize() const;

  // Position and ShadowSize at once, from one walk to the world position.
  struct Blob {
    Engine::Vector2 position;
    float size;
  };
  Blob Shadow() const {
    const Engine::Vector3 p = transform().position();
    return {{p.x, p.z}, shadowSize + p.y / 10.0f};
  }

 protected:
  void Start() override;
};

}  // namespace Pitfray
