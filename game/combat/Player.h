#pragma once
#include "game/combat/IEntity.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/vars/GameEvent.h"
#include "platform/vars/GameEventOf.h"
#include "platform/vars/Reference.h"

namespace Engine {
class Transform;
}

namespace Pitfray {

class HealthComponent;
class MovementComponent;
class PlayerAnimatorController;
class PlayerWeapon;

// The player character: it moves and turns with the joystick, throws a weapon on each release
// during a wave, raises the health warning when its health crosses the threshold and dies once.
// While the build menu is open it stands still (a running knock-back still carries it).
class Player : public Engine::Component, public IEntity {
 public:
  Engine::Reference<Engine::Vector2> joystickValues;
  Engine::Reference<float> playerMoveSpeed;
  Engine::GameEvent* joystickUpEvent = nullptr;
  Engine::Reference<bool> allowWeaponThrowing;
  float healthThreshold = 0.2f;
  Engine::Ref<PlayerWeapon> playerWeapon;
  Engine::Ref<PlayerAnimatorController> playerAnimatorController;
  MovementComponent* movementComponent = nullptr;
  HealthComponent* healthComponent = nullptr;
  Engine::Transform* playerVisual = nullptr;  // a child of this object
  Engine::Reference<bool> isBuildingTrap;
  Engine::GameEventOf<bool>* healthThresholdEvent = nullptr;
  Engine::GameEvent* playerDeathEvent = nullptr;
  Engine::GameEvent* waveStartEvent = nullptr;
  Engine::GameEvent* waveEndEvent = nullptr;

  float MoveSpeed() const { return playerMoveSpeed.Value(); }

  HealthComponent* GetHealthComponent() const override { return healthComponent; }
  MovementComponent* GetMovementComponent() const override { return movementComponent; }
  Engine::Vector3 WorldPos() const override;
  // The player's damage comes only through the damage service; a hit itself changes nothing.
  void OnHit(Engine::Vector3 source, HitData hitData) override {}
  void OnDeath() override;

  // Listener of the joystick's release: reads the value the joystick held before it.
  void ThrowWeapon();
  void OnWaveStart();
  void OnWaveEnd();

  bool isDead() const { return _isDead; }
  bool showingHealthWarning() const { return _showingHealthWarning; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  // Health at or below zero seen for the first time: dead for the rest of the level.
  void CheckDeath();

 private:
  void HealthWarningStep();

  bool _showingHealthWarning = false;
  bool _isDead = false;
};

}  // namespace Pitfray
