#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

// The scene's directional light: it shines along its transform's forward axis. The renderer
// uses the first enabled one; without any, light falls from above-left.
class Light : public Component {
 public:
  Color color{1.0f, 0.96f, 0.9f, 1.0f};
  float intensity = 1.0f;

 protected:
  // Listed in the world's RendererRegistry while enabled.
  void OnEnable() final;
  void OnDisable() final;
};

}  // namespace Engine
