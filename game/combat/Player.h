#pragma once
#include "game/combat/IEntity.h"
#include "platform/engine/Component.h"
#include "platform/vars/GameEvent.h"

namespace Pitfray {

class HealthComponent;
class MovementComponent;

// The player character as an entity: its health, registered with the level's health bars when
// it is created, its movement holder, and its death, announced once.
class Player : public Engine::Component, public IEntity {
 public:
  MovementComponent* movementComponent = nullptr;
  HealthComponent* healthComponent = nullptr;
  Engine::GameEvent* playerDeathEvent = nullptr;

  HealthComponent* GetHealthComponent() const override { return healthComponent; }
  MovementComponent* GetMovementComponent() const override { return movementComponent; }
  Engine::Vector3 WorldPos() const override;
  // The player's damage comes only through the damage service; a hit itself changes nothing.
  void OnHit(Engine::Vector3 source, HitData hitData) override {}
  void OnDeath() override;

  bool isDead() const { return _isDead; }

 protected:
  void Awake() override;
  void Update() override;

  // Health at or below zero seen for the first time: dead for the rest of the level.
  void CheckDeath();

 private:
  bool _isDead = false;
};

}  // namespace Pitfray
