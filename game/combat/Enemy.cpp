/*
 * Drives an enemy through state bits that FixedUpdate reads at each physics step. While chasing it
 * speeds up toward the target, and within range it starts AttackRoutine, which trades Chasing for
 * Attacking, waits for the hit moment, strikes, and returns to Chasing after the cooldown. Hits
 * and the end of a push alter the same bits and the animator's flags while the routine runs on.
 * Death is noticed in Update, which polls the health rather than being told of it.
 */
#include "game/combat/Enemy.h"

#include "game/audio/SpatialSound.h"
#include "game/combat/AttackComponent.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/MovementComponent.h"
#include "game/combat/NavMeshAgent.h"
#include "game/combat/Player.h"
#include "game/presentation/VFXSystem.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Rigidbody.h"

namespace Pitfray {

using Engine::Vector3;

namespace {
constexpr int32_t Bits(Enemy::EnemyState s) {
  return static_cast<int32_t>(s);
}
}  // namespace

// Bits outside `keep` are dropped, then `add` is set: Chasing with Pushed (5), keeping Pushed and
// adding Attacking, becomes 6. The telegraph is woken only when Attacking newly appears, not when
// another bit changes during an attack.
void Enemy::SetState(EnemyState keep, EnemyState add) {
  const bool wasAttacking = Has(EnemyState::Attacking);
  enemyState = static_cast<EnemyState>((Bits(enemyState) & Bits(keep)) | Bits(add));
  if (!wasAttacking && Has(EnemyState::Attacking))
    if (EnemyTelegraph* t = telegraph.get()) t->OnAttackStart();
}

void Enemy::SetAnimatorBool(const std::string& name, bool value) {
  if (animator) animator->SetBool(name, value);
}

void Enemy::SetTarget(Player* player) {
  target = player;
}

void Enemy::SetHealthSystem(HealthSystem* system) {
  healthSystem = system;
  if (system && healthComponent) system->AddData(*healthComponent);
}

void Enemy::UpdatePath() {
  if (navmeshAgent && target) navmeshAgent->SetDestination(target->WorldPos());
}

Vector3 Enemy::WorldPos() const {
  return transform().position();
}

void Enemy::Start() {
  // Squared once here to match the squared distance in FixedUpdate, so a range of 3 is stored as
  // 9. A later change to attackStartRange has no effect on the test.
  attackRangeSqr = attackStartRange * attackStartRange;
  if (movementComponent) movementComponent->ExternalForceEnded.AddListener(this, &Enemy::PushbackFinished);
}

void Enemy::OnDestroy() {
  if (movementComponent) movementComponent->ExternalForceEnded.RemoveListener(this, &Enemy::PushbackFinished);
}

void Enemy::Update() {
  if (healthComponent && healthComponent->value <= 0) OnDeath();
}

// The first matching branch wins, so an enemy both Chasing and Pushed still steers, and one both
// Attacking and Pushed does not turn to its target.
void Enemy::FixedUpdate() {
  if (Has(EnemyState::Chasing)) {
    // The turn uses the speed of the previous step.
    if (currentSpeed != Vector3::zero() && visuals)
      visuals->SetRotation(Engine::Quaternion::LookRotation(currentSpeed, Vector3::up()));
    // Also at zero speed, so a reset speed does not leave the old run speed showing; an enemy
    // that never moves (maximum 0) reads 0 rather than 0/0.
    if (animator) {
      const float run = maxMoveSpeed > 0.0f ? currentSpeed.magnitude() / maxMoveSpeed : 0.0f;
      // The slot belongs to one animator and one controller; reusing it after either changes could
      // write to another parameter.
      if (animator != _runSpeedOf || animator->controller() != _runSpeedController) {
        _runSpeedOf = animator;
        _runSpeedController = animator->controller();
        _runSpeedSlot = animator->ParameterSlot(runSpeedParam, Engine::AnimatorParameterType::Float);
      }
      // A name the controller lacks goes the long way, which warns of it.
      if (_runSpeedSlot >= 0)
        animator->SetFloatAt(_runSpeedSlot, run);
      else
        animator->SetFloat(runSpeedParam, run);
    }
    // Without a target the enemy has nowhere to go and only slows to its own speed vector. Setting
    // the velocity below moves neither, so the way to the target serves the reach test too.
    const Vector3 toTarget = target ? target->WorldPos() - WorldPos() : Vector3::zero();
    const Vector3 d = target ? toTarget.normalized() : Vector3::zero();
    // Adds to the old velocity instead of replacing it, so the enemy curves round when its target
    // moves. From rest, acceleration 1 over steps of 0.02 s needs 50 steps to reach speed 1.
    currentSpeed = currentSpeed + d * (Engine::Time::fixedDeltaTime() * acceleration);
    currentSpeed = currentSpeed.normalized() * Engine::Mathf::Min(currentSpeed.magnitude(), maxMoveSpeed);
    // Flattened after the limit, so a target higher or lower leaves the ground speed somewhat
    // below the maximum.
    currentSpeed.y = 0.0f;
    if (movementComponent) movementComponent->UpdateMovementVelocity(currentSpeed, maxMoveSpeed);
    // The routine's first step clears Chasing, which keeps the following physics steps from
    // starting a second attack.
    if (target && toTarget.sqrMagnitude() < attackRangeSqr && Has(EnemyState::Chasing))
      StartRoutine(AttackRoutine());
  } else if (Has(EnemyState::Pushed)) {
    if (movementComponent) movementComponent->UpdateMovementVelocity(Vector3::zero(), 0.0f);
  } else if (Has(EnemyState::Attacking) && trackTarget) {
    if (visuals && target)
      visuals->SetRotation(Engine::Quaternion::LookRotation(target->WorldPos() - WorldPos(), Vector3::up()));
  }
}

Engine::Routine Enemy::AttackRoutine() {
  // Keeping Pushed lets a push already under way outlast the change of state; the return to
  // Chasing at the end does the same.
  SetState(EnemyState::Pushed, EnemyState::Attacking);
  SetAnimatorBool(attackParam, true);
  SetAnimatorBool(runParam, false);
  StartAttack();
  // Remembered before the switch adds to them, so that the strike can put back exactly what was
  // there.
  const Engine::RigidbodyConstraints constraints =
      myRigidBody ? myRigidBody->constraints() : Engine::RigidbodyConstraints::None;
  switch (attackLogic) {
    case AttackLogic::Invulnarable:
      if (movementComponent) {
        movementComponent->SetExternalForceMultiplier(0.0f);
        movementComponent->UpdateMovementVelocity(Vector3::zero(), 0.0f);
      }
      ResetMoveSpeed();
      // A kinematic body is not moved by forces or collisions, so nothing shoves the enemy during
      // the wind-up.
      if (myRigidBody) myRigidBody->SetIsKinematic(true);
      break;
    case AttackLogic::ReducedKnockback:
      if (movementComponent) movementComponent->SetExternalForceMultiplier(knockbackReductionMult);
      ResetMoveSpeed();
      if (myRigidBody)
        myRigidBody->SetConstraints(constraints | Engine::RigidbodyConstraints::FreezeRotation);
      break;
    // Neither brakes nor shields the enemy: currentSpeed is left as it was for the chase that
    // follows.
    case AttackLogic::IgnoreHitDistance:
      break;
  }

  co_await Engine::WaitForSeconds(attackHitDelay);

  // The protection set up above ends with the strike, while Attacking stays set through the rest
  // of the attack and the cooldown.
  TryHitTarget();
  if (attackLogic == AttackLogic::ReducedKnockback) {
    if (movementComponent) movementComponent->SetExternalForceMultiplier(1.0f);
    if (myRigidBody) myRigidBody->SetConstraints(constraints);
  } else if (attackLogic == AttackLogic::Invulnarable) {
    if (movementComponent) movementComponent->SetExternalForceMultiplier(1.0f);
    if (myRigidBody) myRigidBody->SetIsKinematic(false);
  }
  SetAnimatorBool(attackParam, false);

  // Only the rest of the attack is left to wait: with the defaults, 0.5 s to the hit and 1.042 s
  // after it make 1.542 s, before any cooldown.
  co_await Engine::WaitForSeconds(attackDuration - attackHitDelay);
  co_await Engine::WaitForSeconds(attackCooldown);

  SetAnimatorBool(runParam, true);
  SetState(EnemyState::Pushed, EnemyState::Chasing);
}

void Enemy::StartAttack() {
  if (attackComponent) attackComponent->StartAttack();
}

void Enemy::TryHitTarget() {
  if (attackComponent && target) attackComponent->Attack(*target);
}

void Enemy::ResetMoveSpeed() {
  currentSpeed = Vector3::zero();
  if (movementComponent) movementComponent->UpdateMovementVelocity(Vector3::zero(), maxMoveSpeed);
}

void Enemy::OnHit(Vector3 source, HitData hitData) {
  VFXSystem::SpawnVFX(hitParticle, WorldPos(), Vector3(0.0f, 1.0f, 0.0f));
  if (attackLogic == AttackLogic::ReducedKnockback && Has(EnemyState::Attacking)) {
    // The mask of all ones keeps every bit, so Attacking gains Pushed and the attack animation is
    // not interrupted.
    SetState(static_cast<EnemyState>(~0), EnemyState::Pushed);
  } else if (attackLogic == AttackLogic::Invulnarable && Has(EnemyState::Attacking)) {
    // The attack goes on untouched.
  } else {
    // Only the animation changes here; a running attack routine is not stopped. The hit flag stays
    // on until PushbackFinished clears it.
    SetAnimatorBool(hitParam, true);
    SetAnimatorBool(attackParam, false);
    SetAnimatorBool(runParam, false);
  }
}

void Enemy::PushbackFinished() {
  SetAnimatorBool(hitParam, false);
  SetState(static_cast<EnemyState>(~Bits(EnemyState::Pushed)), EnemyState::None);
  // An attack in progress keeps its state, as the routine itself returns to Chasing; otherwise the
  // chase resumes now.
  if (!Has(EnemyState::Attacking)) enemyState = EnemyState::Chasing;
}

void Enemy::OnDeath() {
  // Bar, effect, coins and the death event happen once, however often death is reported.
  if (_dead) return;
  // Set before the steps below, so that a listener of the death event that reports death again
  // finds it already handled.
  _dead = true;
  if (healthSystem) healthSystem->RemoveData(transform());
  VFXSystem::SpawnVFX(deathParticle, WorldPos());
  if (!deathSound.empty()) SpatialSound::Play(deathSound, WorldPos());
  if (coinSpawnerSystem) coinSpawnerSystem->SpawnCoin(dropData, WorldPos());
  if (EnemyDeathEvent) EnemyDeathEvent->Raise();
  Engine::Destroy(gameObject());
}

}  // namespace Pitfray
