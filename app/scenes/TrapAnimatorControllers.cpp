/*
 * Builds a controller with two states, a timed one that leads into a looping one, and a trigger
 * that leads back.
 */
#include "app/scenes/TrapAnimatorControllers.h"

#include "platform/anim/AnimatorController.h"

namespace Pitfray {

std::shared_ptr<Engine::AnimatorController> BarrelBaseController(float riseSeconds,
                                                                 const std::string& trigger) {
  auto controller = std::make_shared<Engine::AnimatorController>("ExplodingBarrelBase");
  controller->AddTrigger(trigger);
  controller->AddState("Rise", riseSeconds);
  controller->AddState("Holding", 1.0f, true);
  controller->AddTransition("Rise", "Holding").ExitTime(1.0f);
  // The trigger is a way out of "Holding" only; no transition out of "Rise" depends on it.
  controller->AddTransition("Holding", "Rise").If(trigger);
  controller->Finalize();
  return controller;
}

}  // namespace Pitfray
