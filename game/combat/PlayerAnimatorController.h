/*
 * Keeps the animator's parameter names in fields, so callers ask for a movement, attack or death
 * animation without knowing them.
 */
#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Animator;
}

namespace Pitfray {

// The player's animator parameters, set by name.
class PlayerAnimatorController : public Engine::Component {
 public:
  Engine::Ref<Engine::Animator> animator;
  // Must match a float parameter of the animator.
  std::string velocityAnim = "Velocity";
  std::string attackAnim = "Attack";
  std::string deathAnim = "Death";

  void UpdateMovementAnimation(float val);
  void PlayAttackAnim();
  void PlayDeathAnim();
};

}  // namespace Pitfray
