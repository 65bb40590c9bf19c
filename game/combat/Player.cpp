#include "game/combat/Player.h"

#include "game/combat/HealthComponent.h"
#include "game/combat/HealthSystem.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace Pitfray {

void Player::Awake() {
  if (auto* healthSystem = Engine::FindFirstObjectByType<HealthSystem>(); healthSystem && healthComponent)
    healthSystem->AddData(*healthComponent);
}

void Player::Update() {
  CheckDeath();
}

void Player::CheckDeath() {
  if (_isDead || !healthComponent || healthComponent->value > 0) return;
  _isDead = true;
  OnDeath();
}

Engine::Vector3 Player::WorldPos() const {
  return transform().position();
}

void Player::OnDeath() {
  if (playerDeathEvent) playerDeathEvent->Raise();
}

}  // namespace Pitfray
