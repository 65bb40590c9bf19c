/*
 * Forwards the player's movement, attack and death to the animator as one float and two triggers,
 * and does nothing while the reference yields no animator.
 */
#include "game/combat/PlayerAnimatorController.h"

#include "platform/anim/Animator.h"

namespace Pitfray {

void PlayerAnimatorController::UpdateMovementAnimation(float val) {
  if (Engine::Animator* a = animator.get()) a->SetFloat(velocityAnim, val);
}

void PlayerAnimatorController::PlayAttackAnim() {
  if (Engine::Animator* a = animator.get()) a->SetTrigger(attackAnim);
}

void PlayerAnimatorController::PlayDeathAnim() {
  if (Engine::Animator* a = animator.get()) a->SetTrigger(deathAnim);
}

}  // namespace Pitfray
