#include "game/combat/WallBouncer.h"

#include "game/combat/MovementComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace Pitfray {

void WallBouncer::OnTriggerEnter(Engine::Collider& other) {
  BounceOff(other);
}

void WallBouncer::OnCollisionEnter(const Engine::Collision& collision) {
  if (collision.collider) BounceOff(*collision.collider);
}

void WallBouncer::BounceOff(Engine::Collider& other) {
  if (!other.CompareTag(enemyTag.Value()) && !other.CompareTag(moveableTrapTag.Value())) return;
  // Every tagged object is expected to move through a MovementComponent; one that does not is
  // left alone.
  if (auto* movement = other.gameObject().GetComponent<MovementComponent>())
    movement->Bounce(transform().forward());
}

}  // namespace Pitfray
