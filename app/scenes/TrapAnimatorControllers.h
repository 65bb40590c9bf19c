#pragma once
#include <memory>
#include <string>

namespace Engine {
class AnimatorController;
}

namespace Pitfray {

// The exploding barrel base's animation: "Rise" shows the model barrel, "Holding" brings the
// real one and keeps it; `trigger` starts over. Entering "Rise" when the trap is created brings
// the first barrel.
std::shared_ptr<Engine::AnimatorController> BarrelBaseController(float riseSeconds,
                                                                 const std::string& trigger);

}  // namespace Pitfray
