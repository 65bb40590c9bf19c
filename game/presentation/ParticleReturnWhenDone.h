#pragma once
#include <vector>

#include "platform/engine/Component.h"

namespace Engine {
class ParticleSystem;
}

namespace Pitfray {

// Ends an effect when its particles have: once the particle systems of its object and its
// children have played and every particle of theirs has died, the object goes back to its pool
// (through its pooled component's Deactivate) or, when it came from none or `destroy` is set,
// is destroyed. Checked after the frame's particles moved, so the effect goes in the frame its
// last particle dies.
class ParticleReturnWhenDone : public Engine::Component {
 public:
  bool destroy = false;

  // True from the first frame the systems are seen alive until they are done.
  bool playing() const { return _seenAlive; }

 protected:
  void OnEnable() override { _seenAlive = false; }
  void LateUpdate() override;

 private:
  std::vector<Engine::ParticleSystem*> _systems;
  bool _seenAlive = false;
};

}  // namespace Pitfray
