#pragma once
#include "app/autoplay/PointerIntent.h"

namespace Engine {
class World;
}

namespace Pitfray {

class Pointer;

// What the bot sees of the frame it decides in.
struct AutoplayFrame {
  Engine::World& world;
  Pointer& pointer;
  float now = 0.0f;  // game seconds
  float dt = 0.0f;
};

// How the bot plays one kind of scene. A scene that needs the bot (a dialog to accept, a menu to
// leave, a level to play) brings one behaviour; the bot asks each, in the order they were added,
// whether it plays the scene that is up, and the first that does decides the frame.
class AutoplayBehaviour {
 public:
  virtual ~AutoplayBehaviour() = default;

  // Whether the scene that is up is one this behaviour plays; asked every frame but the second
  // frame of a click or a throw.
  virtual bool Plays(AutoplayFrame& frame) = 0;
  virtual PointerIntent Decide(AutoplayFrame& frame) = 0;
};

}  // namespace Pitfray
