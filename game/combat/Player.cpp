/*
 * Runs the player's frame in a fixed order: movement velocity, health upkeep and low-health
 * warning, facing, weapon spin, then the death check. Joystick and wave events come in as calls of
 * their own, hooked up in Start and released in OnDisable. The wave events only flip
 * allowWeaponThrowing, which ThrowWeapon tests on each release. _isDead, set once, cuts the frame
 * short and blocks throws.
 */
#include "game/combat/Player.h"

#include "game/combat/HealthComponent.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/MovementComponent.h"
#include "game/combat/PlayerAnimatorController.h"
#include "game/combat/PlayerWeapon.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace Pitfray {

using Engine::Vector2;
using Engine::Vector3;

void Player::Awake() {
  if (auto* healthSystem = Engine::FindFirstObjectByType<HealthSystem>(); healthSystem && healthComponent)
    healthSystem->AddData(*healthComponent);
}

void Player::Start() {
  if (joystickUpEvent) joystickUpEvent->AddListener(this, &Player::ThrowWeapon);
  if (waveStartEvent) waveStartEvent->AddListener(this, &Player::OnWaveStart);
  if (waveEndEvent) waveEndEvent->AddListener(this, &Player::OnWaveEnd);
  allowWeaponThrowing.SetValue(false);
}

void Player::OnDisable() {
  if (joystickUpEvent) joystickUpEvent->RemoveListener(this, &Player::ThrowWeapon);
  if (waveStartEvent) waveStartEvent->RemoveListener(this, &Player::OnWaveStart);
  if (waveEndEvent) waveEndEvent->RemoveListener(this, &Player::OnWaveEnd);
}

void Player::Update() {
  PlayerAnimatorController* anim = playerAnimatorController.get();
  if (isBuildingTrap.Value() || _isDead) {
    // Called with zero movement rather than skipped: this clears the last walking velocity while a
    // fading knock-back keeps updating the body. The return leaves out health upkeep, the warning
    // and the death check.
    if (movementComponent) movementComponent->UpdateMovementVelocity(Vector3::zero(), MoveSpeed());
    if (anim) anim->UpdateMovementAnimation(0.0f);
    return;
  }
  const Vector2 v = joystickValues.Value();
  const float s = v.magnitude();
  // Screen right is world +x, screen up world +z.
  const Vector3 m(v.x, 0.0f, v.y);
  // The stick vector is not normalised, so tilt sets the pace: (0.5, 0) at move speed 6 gives 3
  // along x.
  if (movementComponent) movementComponent->UpdateMovementVelocity(m, MoveSpeed());
  if (healthComponent) healthComponent->UpdateComponent();
  HealthWarningStep();
  if (anim) anim->UpdateMovementAnimation(s);
  // A zero vector has no direction to look in, so a released stick keeps the last facing, which
  // ThrowWeapon falls back on.
  if (s > 0.0f && playerVisual) playerVisual->SetRotation(Engine::Quaternion::LookRotation(m, Vector3::up()));
  if (PlayerWeapon* weapon = playerWeapon.get()) weapon->UpdateWeapon(Engine::Time::deltaTime());
  CheckDeath();
}

void Player::HealthWarningStep() {
  if (!healthComponent) return;
  const float f = healthComponent->Get01Value();
  // The flag makes each crossing raise one event. With the threshold at 0.2, a value of exactly
  // 0.2 counts as low and 0.21 ends the warning.
  if (f > healthThreshold && _showingHealthWarning) {
    if (healthThresholdEvent) healthThresholdEvent->Raise(false);
    _showingHealthWarning = false;
  } else if (f <= healthThreshold && !_showingHealthWarning) {
    if (healthThresholdEvent) healthThresholdEvent->Raise(true);
    _showingHealthWarning = true;
  }
}

void Player::CheckDeath() {
  if (_isDead || !healthComponent || healthComponent->value > 0) return;
  // Set before OnDeath, so death listeners already see the player as dead and a throw they trigger
  // is refused.
  _isDead = true;
  OnDeath();
}

Vector3 Player::WorldPos() const {
  return transform().position();
}

void Player::OnDeath() {
  if (playerDeathEvent) playerDeathEvent->Raise();
  if (PlayerAnimatorController* anim = playerAnimatorController.get()) anim->PlayDeathAnim();
}

void Player::ThrowWeapon() {
  if (!allowWeaponThrowing.Value() || _isDead) return;
  PlayerWeapon* weapon = playerWeapon.get();
  if (!weapon) return;
  const Vector2 v = joystickValues.Value();
  Vector3 dir;
  if (v != Vector2::zero())
    dir = Vector3(v.x, 0.0f, v.y).normalized();
  else
    dir = playerVisual ? playerVisual->forward() : transform().forward();
  weapon->ThrowWeapon(transform(), dir);
}

void Player::OnWaveStart() {
  allowWeaponThrowing.SetValue(true);
}

void Player::OnWaveEnd() {
  allowWeaponThrowing.SetValue(false);
}

}  // namespace Pitfray
