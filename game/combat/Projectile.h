#pragma once
#include <cstdint>

#include "game/pooling/PoolableBehaviour.h"
#include "game/presentation/VFXObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace Engine {
class Transform;
}

namespace Pitfray {

class DamageSystem;
class IEntity;
class MovementComponent;

// An enemy's pooled shot: it flies straight at where its target was and ends at the first thing
// it touches, damaging and pushing only its target.
class Projectile : public Tintmarch::Helpers::Pooling::PoolableBehaviour {
 public:
  MovementComponent* movementComponent = nullptr;
  Engine::Transform* visuals = nullptr;
  Engine::Template<VFXObject> impactParticles;
  const DamageSystem* damageSystem = nullptr;

  void Setup(int32_t damage, float speed, float knockback, IEntity& target);

  IEntity* target() const { return _target.get(); }

 protected:
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  int32_t _damage = 0;
  float _speed = 0.0f;
  float _knockback = 0.0f;
  Engine::Ref<IEntity> _target;
};

}  // namespace Pitfray
