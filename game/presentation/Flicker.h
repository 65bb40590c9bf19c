#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace Pitfray {

// A flame's glow that breathes and flutters: the glow's alpha and size, and the flame's height,
// wobble around their rest values by a sum of waves. Each one's phase comes from where it
// stands, so torches side by side do not pulse together; no random numbers are drawn.
class Flicker : public Engine::Component {
 public:
  Engine::SpriteRenderer* glow = nullptr;
  Engine::Transform* flame = nullptr;
  float amount = 0.22f;  // fraction of the rest values
  float rate = 9.0f;     // radians per second of the main wave

  float level() const { return _level; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  Engine::Color _glowColor;
  Engine::Vector3 _glowScale, _flameScale;
  float _time = 0.0f, _phase = 0.0f, _level = 1.0f;
};

}  // namespace Pitfray
