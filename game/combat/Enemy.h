#pragma once
#include <cstdint>
#include <string>

#include "game/coins/CoinSpawnerSystem.h"
#include "game/combat/EnemyTelegraph.h"
#include "game/combat/IEntity.h"
#include "game/presentation/VFXObject.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "platform/vars/GameEvent.h"

namespace Engine {
class Animator;
class Rigidbody;
class Transform;
}  // namespace Engine

namespace Pitfray {

class AttackComponent;
class HealthComponent;
class HealthSystem;
class MovementComponent;
class NavMeshAgent;
class Player;

// An enemy: it runs straight at the player and, once close enough, performs a timed attack whose
// behaviour under hits depends on its attack logic and whose strike is its attack component's.
// Pushed by weapons and traps through its movement component; at zero health it drops coins,
// plays its death effect, announces its death and removes itself.
class Enemy : public Engine::Component, public IEntity {
 public:
  enum class EnemyState : int32_t { None = 0, Chasing = 1, Attacking = 2, Pushed = 4 };
  // "Invulnarable" is the authored name (content/enemies.json reads it): keep the spelling.
  enum class AttackLogic : int32_t { Invulnarable = 0, ReducedKnockback = 1, IgnoreHitDistance = 2 };

  float maxMoveSpeed = 1.0f;
  float acceleration = 1.0f;
  float attackStartRange = 1.0f;
  AttackLogic attackLogic = AttackLogic::Invulnarable;
  float knockbackReductionMult = 0.2f;
  bool trackTarget = false;
  std::string runSpeedParam = "RunSpeed";
  std::string runParam = "Run";
  std::string attackParam = "Attack";
  std::string hitParam = "Hit";
  float attackDuration = 1.542f;
  float attackHitDelay = 0.5f;
  float attackCooldown = 0.0f;
  CoinSpawnerSystem::CoinDropData dropData;
  std::string deathSound;  // of its kind; none when empty
  Engine::Template<VFXObject> hitParticle;
  Engine::Template<VFXObject> deathParticle;
  MovementComponent* movementComponent = nullptr;
  HealthComponent* healthComponent = nullptr;
  Engine::Transform* visuals = nullptr;
  Engine::Animator* animator = nullptr;
  Engine::GameEvent* EnemyDeathEvent = nullptr;
  Engine::Rigidbody* myRigidBody = nullptr;
  NavMeshAgent* navmeshAgent = nullptr;
  const CoinSpawnerSystem* coinSpawnerSystem = nullptr;
  AttackComponent* attackComponent = nullptr;
  Engine::Vector3 currentSpeed;
  Engine::Ref<Player> target;
  Engine::Ref<HealthSystem> healthSystem;
  // What warns of its attacks, which lies idle between them: woken at each one's start. The
  // telegraph names itself here.
  Engine::Ref<EnemyTelegraph> telegraph;
  float attackRangeSqr = 0.0f;
  EnemyState enemyState = EnemyState::Chasing;

  void SetTarget(Player* player);
  // Registers the health with the bars, which shows a bar and restores full health.
  void SetHealthSystem(HealthSystem* system);
  void UpdatePath();

  HealthComponent* GetHealthComponent() const override { return healthComponent; }
  MovementComponent* GetMovementComponent() const override { return movementComponent; }
  Engine::Vector3 WorldPos() const override;
  void OnHit(Engine::Vector3 source, HitData hitData) override;
  void OnDeath() override;

  bool Has(EnemyState flag) const {
    return (static_cast<int32_t>(enemyState) & static_cast<int32_t>(flag)) != 0;
  }

 protected:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  virtual void StartAttack();
  virtual void TryHitTarget();
  void ResetMoveSpeed();

 private:
  void PushbackFinished();
  Engine::Routine AttackRoutine();
  void SetState(EnemyState keep, EnemyState add);
  void SetAnimatorBool(const std::string& name, bool value);

  bool _dead = false;
  // The run speed's slot in the animator, found again when it or its controller changes.
  const Engine::Animator* _runSpeedOf = nullptr;
  const void* _runSpeedController = nullptr;
  int _runSpeedSlot = -1;
};

}  // namespace Pitfray
