#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace Pitfray {

// Plays the particle systems of its object and its children from the start every time the object
// is enabled, after `delay` seconds when set: a pooled effect handed out again starts afresh
// instead of going on from where it was switched off. Systems that play by themselves when
// activated are restarted too.
class ParticlePlayOnEnable : public Engine::Component {
 public:
  float delay = 0.0f;

 protected:
  void OnEnable() override;

 private:
  void Restart();
  Engine::Routine DelayedPlay();
};

}  // namespace Pitfray
