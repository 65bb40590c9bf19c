#pragma once
#include "app/autoplay/AutoplayBehaviour.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Scene;
}

namespace Pitfray {

class PitfrayLoader;

// The bot in the boot scene: it reads the privacy notice as any player would and continues. Until
// the dialog is up it only waits.
class BootPlay : public AutoplayBehaviour {
 public:
  bool Plays(AutoplayFrame& frame) override;
  PointerIntent Decide(AutoplayFrame& frame) override;
  // Times the continue button was pressed.
  int continued() const { return _continued; }

 private:
  Engine::Ref<PitfrayLoader> _loader;
  // A scene is looked through once: its loader is made with it. A new scene is built while the
  // last one still stands, so it never has its address.
  const Engine::Scene* _looked = nullptr;
  int _continued = 0;
};

}  // namespace Pitfray
