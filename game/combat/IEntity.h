#pragma once
#include "game/combat/HitData.h"
#include "platform/engine/Math.h"

namespace Pitfray {

class HealthComponent;
class MovementComponent;

// A living thing of the level (the player, every enemy): it has health, can be pushed and
// reacts to hits and to its own death. Found on a touched object with GetComponent<IEntity>().
class IEntity {
 public:
  virtual ~IEntity() = default;
  virtual HealthComponent* GetHealthComponent() const = 0;
  virtual MovementComponent* GetMovementComponent() const = 0;
  // The entity's root position.
  virtual Engine::Vector3 WorldPos() const = 0;
  // A hit from a source at `pos` reached the entity, whether or not its damage landed.
  virtual void OnHit(Engine::Vector3 pos, HitData hitData) = 0;
  virtual void OnDeath() = 0;
};

}  // namespace Pitfray
