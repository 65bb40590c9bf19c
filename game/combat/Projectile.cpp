/*
 * Launches a pooled shot and resolves its single contact. Setup needs the projectile already
 * placed, since it takes the course from its own position to the target's and writes the velocity
 * once. Damage, knock-back and target are stored until the trigger contact, which spawns the
 * impact effect and deactivates the shot.
 */
#include "game/combat/Projectile.h"

#include "game/combat/DamageSystem.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/IEntity.h"
#include "game/combat/MovementComponent.h"
#include "game/presentation/VFXSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace Pitfray {

void Projectile::Setup(int32_t damage, float speed, float knockback, IEntity& target) {
  _damage = damage;
  _speed = speed;
  _knockback = knockback;
  _target.Reset(&target);
  const Engine::Vector3 position = transform().position();
  const Engine::Vector3 d = (target.WorldPos() - position).normalized();
  if (movementComponent) movementComponent->UpdateMovementVelocity(d, speed);
  // The visual's forward axis points against the horizontal flight direction.
  if (visuals) visuals->LookAt(position - Engine::Vector3(d.x, 0.0f, d.z));
}

void Projectile::OnTriggerEnter(Engine::Collider& other) {
  IEntity* entity = other.gameObject().GetComponent<IEntity>();
  IEntity* target = _target.get();
  // Without the first test, an object that is no entity would match a target that is gone, both
  // being null.
  if (entity && entity == target) {
    if (damageSystem) damageSystem->ApplyDamage(_damage, target->GetHealthComponent());
    if (MovementComponent* movement = target->GetMovementComponent())
      movement->AddExternalForce((target->WorldPos() - transform().position()).normalized() * _knockback,
                                 1.0f);
  }
  VFXSystem::SpawnVFX(impactParticles, transform().position());
  Deactivate();
}

}  // namespace Pitfray
